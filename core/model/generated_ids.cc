/*
 * Makes ids for new records from a clock value and a random fraction that the caller supplies.
 * base36 gives the text of each number. generatedId adds a fixed four-digit random tail to the
 * clock, and seriesId joins a series tag, the clock and a counter with dashes.
 */
#include "core/model/generated_ids.h"

#include <algorithm>
#include <cmath>

namespace tarvolen::model {

namespace {
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
}

bool isIdPrefix(std::string_view prefix) {
  return prefix == "b" || prefix == "r" || prefix == "g" || prefix == "t" || prefix == "s";
}

std::string base36(std::uint64_t value) {
  std::string out;
  do {
    out += kDigits[value % 36];
    value /= 36;
  } while (value > 0);
  std::reverse(out.begin(), out.end());
  return out;
}

std::string generatedId(std::string_view prefix, std::uint64_t nowMs, double random) {
  constexpr std::uint64_t kSpan = 36ULL * 36 * 36 * 36;
  // NaN and infinities count as 0. With 0.5 the tail is floor(0.5 × 1679616) = 839808 = 18 × 36³,
  // which is "i000".
  double r = std::isfinite(random) ? std::clamp(random, 0.0, 1.0) : 0.0;
  // Multiplying by a power of 36 below 2^53 and flooring reads off the first
  // four fractional base-36 digits.
  auto n = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::floor(r * static_cast<double>(kSpan))), kSpan - 1);
  std::string tail = base36(n);
  // n is at most 36⁴ − 1, so it has at most four digits and the padding count never goes negative.
  tail.insert(tail.begin(), 4 - tail.size(), '0');
  return std::string(prefix) + "-" + base36(nowMs) + tail;
}

std::string seriesId(std::string_view prefix, IdSeries series, std::uint64_t nowMs, std::uint64_t counter) {
  return std::string(prefix) + (series == IdSeries::Library ? "-lib-" : "-fit-") + base36(nowMs) + "-" +
         base36(counter);
}

}  // namespace tarvolen::model
