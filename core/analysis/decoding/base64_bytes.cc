/*
 * Converts between base64 text and bytes: decoding looks characters up in kSextets, which is built
 * at compile time from kAlphabet, and encoding indexes kAlphabet with six-bit slices. Both do
 * whole groups of four characters or three bytes first and the short tail last.
 */
#include "core/analysis/decoding/base64_bytes.h"

#include <array>

namespace tarvolen::decoding {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

// The value of each character, kNotInAlphabet for characters outside the alphabet.
constexpr std::array<std::uint8_t, 256> kSextets = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}();

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  // Up to two "=" are dropped; for example, "QQ==" becomes "QQ", two characters that decode to one
  // byte.
  if (text.size() % 4 == 0 && !text.empty() && text.back() == '=') text.remove_suffix(1);
  if (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // One leftover character holds only six bits, less than a byte, so such lengths are refused.
  if (text.size() % 4 == 1) return std::nullopt;
  // Files reach the core this way: whole groups of four characters are decoded
  // at once into an output sized in advance, the tail of two or three after.
  const std::size_t groups = text.size() / 4;
  const std::size_t tail = text.size() % 4;
  std::vector<std::uint8_t> out(groups * 3 + (tail == 0 ? 0 : tail - 1));
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::uint8_t* o = out.data();
  for (std::size_t g = 0; g < groups; ++g, in += 4, o += 3) {
    const std::uint8_t a = kSextets[in[0]], b = kSextets[in[1]], c = kSextets[in[2]], d = kSextets[in[3]];
    // Valid values are below 64, so any of the top two bits being set means kNotInAlphabet.
    if (((a | b | c | d) & 0xC0) != 0) return std::nullopt;  // a character outside the alphabet
    const std::uint32_t v = std::uint32_t{a} << 18 | std::uint32_t{b} << 12 | std::uint32_t{c} << 6 | d;
    o[0] = static_cast<std::uint8_t>(v >> 16);
    o[1] = static_cast<std::uint8_t>(v >> 8);
    o[2] = static_cast<std::uint8_t>(v);
  }
  if (tail > 0) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < tail; ++i) {
      const std::uint8_t s = kSextets[in[i]];
      if (s == kNotInAlphabet) return std::nullopt;
      v = v << 6 | s;
    }
    // Aligns the tail as if the group were full: two characters shift by 12 and yield one byte,
    // and three shift by 6 and yield two. Leftover low bits are dropped.
    v <<= 6 * (4 - tail);
    o[0] = static_cast<std::uint8_t>(v >> 16);
    if (tail == 3) o[1] = static_cast<std::uint8_t>(v >> 8);
  }
  return out;
}

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Four characters per started group of three bytes; for example, 4 bytes reserve (4+2)/3*4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    // One leftover byte ends in "==", and two end in one "=".
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace tarvolen::decoding
