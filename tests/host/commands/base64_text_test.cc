// Binary command results as base64 text: every padding case and every
// character of the alphabet.
#include "host/commands/base64_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvolen::host {
namespace {

TEST(Base64TextTest, EncodesWithPaddingToWholeQuads) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\0\0", 3), "AAAA"},
      {std::string("\0", 1), "AA=="},
      {"\xff\xff\xff", "////"},
      {"\xfb\xef\xbe", "++++"},
      {"\xff\xfe", "//4="},
      {".FIT", "LkZJVA=="},
  };
  for (const Case& c : cases) EXPECT_EQ(base64Text(c.bytes), c.text) << c.text;
}

TEST(Base64TextTest, AllByteValuesUseTheWholeAlphabetInOrder) {
  // 0x00 0x10 0x83 0x10 0x51 0x87 ...: every three bytes hold the next four
  // sextets, so 48 bytes spell the alphabet once.
  std::string bytes;
  for (unsigned sextet = 0; sextet < 64; sextet += 4) {
    const unsigned v = (sextet << 18) | ((sextet + 1) << 12) | ((sextet + 2) << 6) | (sextet + 3);
    bytes += static_cast<char>(v >> 16);
    bytes += static_cast<char>((v >> 8) & 0xff);
    bytes += static_cast<char>(v & 0xff);
  }
  EXPECT_EQ(base64Text(bytes), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

}  // namespace
}  // namespace tarvolen::host
