#include "core/analysis/decoding/text_scan.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

namespace tarvolen::decoding {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Blanks, '>' and '/' end a tag's name; one table look-up per character.
constexpr std::array<bool, 256> kEndsName = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : std::string_view(" \t\n\r\f\v>/")) ends[c] = true;
  return ends;
}();

bool endsName(char c) { return kEndsName[static_cast<unsigned char>(c)]; }

// m ÷ 10^fraction for 0 < m < 2^64 and fraction ≤ 19, correctly rounded:
// as m × 2^64 ÷ 5^fraction in integers (at least 82 bits), then rounded to
// 53 bits, to nearest and ties to even, with whatever the division left over
// breaking ties upwards, and scaled by 2^-(64 + fraction). 5^19 < 2^45, so
// the long division goes in 16-bit steps of native 64-bit divisions.
double exactQuotient(std::uint64_t m, std::size_t fraction) {
  static constexpr std::array<std::uint64_t, 20> kPowersOfFive = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
    return p;
  }();
  const std::uint64_t divisor = kPowersOfFive[fraction];
  const int lead = std::countl_zero(m);
  const std::uint64_t top64 = m << lead;  // the dividend is top64 × 2^64
  unsigned __int128 q = top64 / divisor;
  std::uint64_t r = top64 % divisor;
  for (int step = 0; step < 4; ++step) {
    r <<= 16;  // r < 2^45, so no bits are lost
    q = (q << 16) | (r / divisor);
    r %= divisor;
  }
  const auto high = static_cast<std::uint64_t>(q >> 64);
  const int bits = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(q));
  const int shift = bits - 53;  // at least 29
  auto top = static_cast<std::uint64_t>(q >> shift);
  const unsigned __int128 rest = q & ((static_cast<unsigned __int128>(1) << shift) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (rest > half || (rest == half && (r != 0 || (top & 1) != 0))) ++top;
  // Scaling a normal double by a power of two is exact.
  return std::ldexp(static_cast<double>(top), shift - 64 - lead - static_cast<int>(fraction));
}

// A plain decimal ("-12.345", "+7", ".5", "3.") of at most 19 significant
// digits and 19 decimals, read without the C library, to the same double
// strtod gives. Up to 15 digits and decimals the digits as an exact integer
// divided by an exact power of ten is one correctly rounded operation;
// longer ones (coordinates and altitudes written to 16 or 17 digits are
// common) are divided exactly in integers. Empty for any other form
// (exponents, more digits), which strtod then reads.
std::optional<double> plainDecimal(std::string_view s) {
  static constexpr std::array<std::uint64_t, 20> kPowers = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
  }();
  constexpr std::size_t kMaxExact = 15;  // digits, and powers of ten, exact as doubles
  constexpr std::size_t kMaxDigits = 19;  // digits that fit an unsigned 64-bit integer
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::uint64_t mantissa = 0;
  std::size_t significant = 0;
  std::size_t digits = 0;
  std::size_t fraction = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    if (point) ++fraction;
    if (mantissa == 0 && c == '0') continue;  // leading zeros are not significant
    if (++significant > kMaxDigits) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (digits == 0 || fraction >= kPowers.size()) return std::nullopt;
  double v = 0;
  if (mantissa == 0) {
    v = 0;
  } else if (significant <= kMaxExact && fraction <= kMaxExact) {
    v = static_cast<double>(mantissa) / static_cast<double>(kPowers[fraction]);
  } else {
    v = exactQuotient(mantissa, fraction);
  }
  return negative ? -v : v;
}

}  // namespace


std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (lower(text[i]) == lower(needle[0]) && equalsNoCase(text.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

TagScanner::TagScanner(std::string_view text, std::size_t from, std::size_t to)
    : text_(text), at_(from), to_(to < text.size() ? to : text.size()) {}

std::size_t TagScanner::tagEnd(std::size_t p) const {
  const char* base = text_.data();
  while (p < to_) {
    char c = base[p];
    if (c == '>') return p;
    if (c == '"' || c == '\'') {
      // A quoted value may hold '>' itself.
      const void* close = p + 1 < to_ ? std::memchr(base + p + 1, c, to_ - p - 1) : nullptr;
      if (close == nullptr) return to_;
      p = static_cast<std::size_t>(static_cast<const char*>(close) - base);
    }
    ++p;
  }
  return to_;
}

std::optional<Tag> TagScanner::next() {
  const char* base = text_.data();
  while (at_ < to_) {
    const void* lt = std::memchr(base + at_, '<', to_ - at_);
    if (lt == nullptr) break;
    std::size_t open = static_cast<std::size_t>(static_cast<const char*>(lt) - base);
    std::size_t p = open + 1;
    char first = p < to_ ? base[p] : '\0';
    if (first == '!' || first == '?') {
      // Constructs that are not elements end with their own closing marks.
      std::string_view rest = text_.substr(open, to_ - open);
      std::string_view closer = rest.starts_with("<!--")        ? "-->"
                                : rest.starts_with("<![CDATA[") ? "]]>"
                                : first == '?'                  ? "?>"
                                                                : ">";
      std::size_t close = text_.find(closer, open + 2);
      at_ = close == std::string_view::npos || close >= to_ ? to_ : close + closer.size();
      continue;
    }
    Tag tag;
    tag.begin = open;
    if (first == '/') {
      tag.closing = true;
      ++p;
    }
    std::size_t localBegin = p;  // just past the name's last ':'
    for (; p < to_ && !endsName(base[p]); ++p) {
      if (base[p] == ':') localBegin = p + 1;
    }
    tag.localName = text_.substr(localBegin, p - localBegin);
    // The tag ends at the first '>' outside quotes.
    std::size_t attrBegin = p;
    p = tagEnd(p);
    if (p >= to_) break;
    tag.end = p + 1;
    tag.selfClosing = p > attrBegin && base[p - 1] == '/';
    tag.attributes = text_.substr(attrBegin, p - attrBegin);
    at_ = tag.end;
    if (tag.localName.empty()) continue;
    return tag;
  }
  at_ = to_;
  return std::nullopt;
}

std::string_view textAfter(std::string_view text, const Tag& tag) {
  if (tag.selfClosing || tag.closing) return {};
  std::size_t close = text.find('<', tag.end);
  if (close == std::string_view::npos) close = text.size();
  return text.substr(tag.end, close - tag.end);
}

std::optional<std::string_view> attributeValue(const Tag& tag, std::string_view name) {
  std::string_view a = tag.attributes;
  std::size_t p = 0;
  while (p < a.size()) {
    while (p < a.size() && (isBlank(a[p]) || a[p] == '/')) ++p;
    std::size_t nameBegin = p;
    while (p < a.size() && !isBlank(a[p]) && a[p] != '=' && a[p] != '/') ++p;
    std::string_view attr = a.substr(nameBegin, p - nameBegin);
    while (p < a.size() && isBlank(a[p])) ++p;
    if (p >= a.size() || a[p] != '=') {
      if (p == nameBegin) ++p;
      continue;
    }
    ++p;
    while (p < a.size() && isBlank(a[p])) ++p;
    if (p >= a.size() || (a[p] != '"' && a[p] != '\'')) continue;
    char quote = a[p++];
    std::size_t valueBegin = p;
    std::size_t close = a.find(quote, p);
    if (close == std::string_view::npos) return std::nullopt;
    p = close + 1;
    if (equalsNoCase(attr, name)) return a.substr(valueBegin, close - valueBegin);
  }
  return std::nullopt;
}

std::optional<double> parseNumberText(std::string_view s) {
  s = trimBlanks(s);
  if (s.empty() || s.size() > 64) return std::nullopt;
  // The common plain decimal first: it holds only characters the check below allows.
  if (std::optional<double> v = plainDecimal(s)) return v;
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    if (!ok) return std::nullopt;
  }
  // strtod wants a terminated copy; at most 64 characters fit on the stack.
  std::array<char, 65> copy{};
  std::memcpy(copy.data(), s.data(), s.size());
  char* end = nullptr;
  double v = std::strtod(copy.data(), &end);
  if (end != copy.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string validUtf8(std::string_view s) {
  // As a decoder that replaces errors does it: a broken sequence (a lead byte
  // and the continuation bytes that fit it so far) becomes one U+FFFD, and the
  // byte that broke it is read again.
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (c < 0x80) len = 1;
    else if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k < len && i + k < s.size(); ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
      if (d < lo || d > hi) break;
    }
    if (k == len) {
      out.append(s.substr(i, len));
    } else {
      out += kReplacement;
    }
    i += k;
  }
  return out;
}

}  // namespace tarvolen::decoding
