// Replacing broken UTF-8: valid text stays byte for byte; each broken sequence
// becomes one U+FFFD, as many as the reader would report.
#include "host/commands/json_text_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvolen::host {
namespace {

// Each case checks three things: the replaced text, that the result is valid UTF-8, and that
// isValidUtf8 on the input agrees with whether replacement changed it. An overlong form gives one
// U+FFFD per byte, as does a surrogate, because neither sequence can start a valid character.
TEST(JsonTextChecksTest, BrokenUtf8IsReplacedSequenceBySequence) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Three bytes, so each replacement makes the text longer than a single-byte input.
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"empty", "", ""},
      {"valid, one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x83", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x83"},
      {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"half of a two-byte character at the end", "last read: '\xC3", "last read: '" + r},
      {"half of a two-byte character before a quote", "'\xC3'", "'" + r + "'"},
      {"stray continuation bytes, one each", "x\x80\xBFy", "x" + r + r + "y"},
      {"three-byte character cut after two", "\xE2\x82z", r + "z"},
      {"four-byte character cut after three, at the end", "\xF0\x9F\x8F", r},
      {"overlong two-byte form", "\xC0\xAF", r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"bytes that never start a character", "\xFE\xFF", r + r},
  };
  for (const Case& c : cases) {
    const std::string out = withReplacementCharacters(c.text);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_TRUE(isValidUtf8(out)) << c.name;
    // Valid inputs come out unchanged; invalid ones always come out changed.
    EXPECT_EQ(isValidUtf8(c.text), c.text == c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tarvolen::host
