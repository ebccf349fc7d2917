// File bytes travel to the core as base64 text: what is accepted, what is
// refused, and that encoding then decoding gives the bytes back.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/base64_bytes.h"

namespace tarvolen::decoding {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64Bytes, DecodesPaddedAndUnpaddedTextAndRefusesTheRest) {
  struct Row {
    const char* text;
    std::optional<std::string> bytes;  // empty: refused
  };
  const Row rows[] = {
      {"", ""},
      {"QQ==", "A"},
      {"QQ", "A"},
      {"QQ=", "A"},
      {"QUI=", "AB"},
      {"QUI", "AB"},
      {"QUJD", "ABC"},
      {"QUJDRA==", "ABCD"},
      {"QUJDREVG", "ABCDEF"},
      {"+/+/", "\xfb\xff\xbf"},
      {"Q", std::nullopt},         // one character left over: no encoder writes that
      {"QUJDR", std::nullopt},
      {"QU!D", std::nullopt},      // outside the alphabet, inside a whole group
      {"QUJDR!", std::nullopt},    // outside the alphabet, in the tail
      {"QQ=A", std::nullopt},      // padding inside the text
      {"====", std::nullopt},
      {"QUJD\n", std::nullopt},    // line breaks are not part of the text
      {"QU\xc3\xa9", std::nullopt},  // bytes above 127 inside a whole group
  };
  for (const Row& row : rows) {
    std::optional<std::vector<std::uint8_t>> got = decodeBase64(row.text);
    if (!row.bytes) {
      EXPECT_FALSE(got.has_value()) << row.text;
    } else {
      ASSERT_TRUE(got.has_value()) << row.text;
      EXPECT_EQ(*got, bytesOf(*row.bytes)) << row.text;
    }
  }
}

TEST(Base64Bytes, EncodesWithPaddingAndDecodesBackEveryByte) {
  EXPECT_EQ(encodeBase64(bytesOf("")), "");
  EXPECT_EQ(encodeBase64(bytesOf("A")), "QQ==");
  EXPECT_EQ(encodeBase64(bytesOf("AB")), "QUI=");
  EXPECT_EQ(encodeBase64(bytesOf("ABC")), "QUJD");
  EXPECT_EQ(encodeBase64(bytesOf("\xfb\xff\xbf")), "+/+/");
  // Every byte value, at every length of tail.
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  for (std::size_t n : {1u, 2u, 3u, 4u, 5u, 256u}) {
    std::vector<std::uint8_t> bytes(all.begin(), all.begin() + n);
    EXPECT_EQ(decodeBase64(encodeBase64(bytes)), bytes) << n;
  }
}

}  // namespace
}  // namespace tarvolen::decoding
