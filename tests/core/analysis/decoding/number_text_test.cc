// Numbers in GPX and TCX text are read without the C library where the form
// allows; the result must be the very double strtod gives.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/decoding/text_scan.h"

namespace tarvolen::decoding {
namespace {

// The bits strtod reads from the text (sign of zero included).
std::uint64_t strtodBits(const std::string& text) { return std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)); }

void expectAsStrtod(const std::string& text) {
  std::optional<double> v = parseNumberText(text);
  ASSERT_TRUE(v.has_value()) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), strtodBits(text)) << text << " read as " << *v;
}

TEST(NumberText, LongDecimalsRoundAsStrtodDoes) {
  for (const char* text : {
           // Coordinates and altitudes as devices write them.
           "-77.02016168273985", "38.927609380334616", "25.600000381469727", "6839.970000000001",
           // Exactly halfway between two doubles: ties go to the even one.
           "9007199254740993.0", "9007199254740995.0", "9007199254740993", "-9007199254740997.00",
           "4503599627370496.5", "4503599627370497.5", "2251799813685248.25", "2251799813685248.75",
           "-1125899906842624.125",
           // Just past halfway: up.
           "9007199254740993.5", "9007199254740993.000001",
           // Largest digit counts and decimals of the fast path, and zeros.
           "9999999999999999999", "0.9999999999999999999", "1.000000000000000001", ".0000000000000000001",
           "0.0000000000000000000", "-0.00000000000000000", "-0", "123456789012345.6", "1844674407370955161",
           // Past the fast path: strtod itself.
           "12345678901234567890", "0.00000000000000000001", "1e5", "-2.5E-3"}) {
    expectAsStrtod(text);
  }
}

TEST(NumberText, RandomDecimalsRoundAsStrtodDoes) {
  std::mt19937_64 rng(6172);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 200000; ++n) {
    std::string text = pick(0, 3) == 0 ? "-" : "";
    const int digits = pick(1, 20);
    const int zeros = pick(0, 3) == 0 ? pick(1, 5) : 0;
    std::string body(static_cast<std::size_t>(zeros), '0');
    for (int k = 0; k < digits; ++k) body += static_cast<char>('0' + pick(k == 0 ? 1 : 0, 9));
    // Long runs of 9s and 0s sit next to rounding boundaries.
    if (pick(0, 4) == 0) body.replace(body.size() - std::min<std::size_t>(body.size(), 6), 6, pick(0, 1) ? "999999" : "000001");
    const auto point = static_cast<std::size_t>(pick(0, static_cast<int>(body.size())));
    body.insert(point, ".");
    if (body == ".") body = "0";
    expectAsStrtod(text + body);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace tarvolen::decoding
