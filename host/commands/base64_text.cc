/*
 * Encodes bytes as standard padded base64. Each full three-byte group becomes four characters. A
 * one- or two-byte tail fills the first characters of the last group, and the '=' characters
 * written in advance remain as padding.
 */
#include "host/commands/base64_text.h"

#include <cstdint>

namespace tarvolen::host {

std::string base64Text(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Rounds up to whole groups: 5 bytes give (7 / 3) * 4 = 8 characters.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  // Going through unsigned char keeps bytes of 0x80 and above from sign-extending.
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  std::size_t o = 0;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = kAlphabet[(v >> 6) & 63];
    out[o++] = kAlphabet[v & 63];
  }
  // One or two bytes left: two or three characters, the rest stays "=".
  if (const std::size_t left = bytes.size() - i; left > 0) {
    const std::uint32_t v = (byte(i) << 16) | (left == 2 ? byte(i + 1) << 8 : 0);
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[(v >> 12) & 63];
    // With one byte left only two characters are written; for example, "M" encodes as "TQ==".
    if (left == 2) out[o] = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

}  // namespace tarvolen::host
