#include "host/commands/json_text_checks.h"

namespace tarvolen::host {

namespace {

// How a UTF-8 sequence at the start of [p, end) reads: `length` bytes of one
// whole character when `valid`; otherwise `length` is the maximal start of a
// sequence that could not be completed (at least 1), the unit one
// replacement character stands for.
struct Sequence {
  bool valid;
  int length;
};

Sequence readSequence(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = *p;
  if (lead < 0x80) return {true, 1};
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return {false, 1};
  }
  for (int i = 1; i < length; ++i) {
    if (p + i >= end) return {false, i};
    const unsigned char lowest = i == 1 ? low : 0x80;
    const unsigned char highest = i == 1 ? high : 0xBF;
    if (p[i] < lowest || p[i] > highest) return {false, i};
  }
  return {true, length};
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const Sequence sequence = readSequence(p, end);
    if (!sequence.valid) return false;
    p += sequence.length;
  }
  return true;
}

std::string withReplacementCharacters(std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* p = begin;
  const auto* end = p + text.size();
  while (p < end) {
    const Sequence sequence = readSequence(p, end);
    if (sequence.valid) {
      out.append(text.substr(static_cast<std::size_t>(p - begin), static_cast<std::size_t>(sequence.length)));
    } else {
      out += "\xEF\xBF\xBD";
    }
    p += sequence.length;
  }
  return out;
}

bool nestsDeeperThan(std::string_view json, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace tarvolen::host
