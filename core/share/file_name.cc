/*
 * Builds the names used when files are saved. For a plan title, each UTF-8 character is decoded
 * only to test it: allowed characters are copied byte for byte, then runs of spaces fold into
 * hyphens. progressTitle trims the athlete name and appends the ISO date.
 */
#include "core/share/file_name.h"

#include <cstdint>

namespace tarvolen::share {

namespace {

// Decodes one UTF-8 sequence at `i`; its length goes to `length`. Broken
// sequences read as U+FFFD of one byte.
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t& length) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The length comes from the lead byte. A continuation byte, or a byte of 0xF8 and above, gives 0
  // and reads as broken.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    length = 1;
    return 0xFFFD;
  }
  // The mask strips the length marker. For "é", the bytes C3 A9 give C3 & 0x1F = 3, and (3 << 6) |
  // 0x29 = U+00E9.
  char32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      length = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  length = n;
  return cp;
}

bool isLetterOrDigit(char32_t cp) {
  if ((cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9')) return true;
  if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;  // Latin letters, not × and ÷
  if (cp >= 0x386 && cp <= 0x3FF) return cp != 0x387;               // Greek, not the ano teleia
  return cp >= 0x400 && cp <= 0x481;                                // Cyrillic letters
}

}  // namespace

std::string proposedFileName(std::string_view title) {
  std::string kept;
  for (std::size_t i = 0; i < title.size();) {
    std::size_t length = 1;
    char32_t cp = decodeAt(title, i, length);
    // Kept characters are copied as their original bytes. A broken byte decodes to U+FFFD, which
    // is no letter, so it is dropped.
    if (cp == U' ' || cp == U'_' || cp == U'-' || isLetterOrDigit(cp)) kept.append(title.substr(i, length));
    i += length;
  }
  std::string name;
  bool pendingSpace = false;
  for (char c : kept) {
    if (c == ' ') {
      // A space counts only after something has been written, which drops leading spaces; a
      // pending space at the end is never written. Hyphens are kept, so "  a - b " gives "a---b".
      pendingSpace = !name.empty();
      continue;
    }
    if (pendingSpace) name += '-';
    pendingSpace = false;
    name += c;
  }
  return (name.empty() ? "plan" : name) + ".tarvolen";
}

std::string progressTitle(std::string_view athlete, calendar::Day today) {
  std::string name(athlete);
  std::size_t first = name.find_first_not_of(" \t\r\n");
  name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
  return (name.empty() ? std::string("My") : name) + " progress " + calendar::toIso(today);
}

}  // namespace tarvolen::share
