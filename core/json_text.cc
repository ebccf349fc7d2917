#include "core/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarvolen {

void JsonText::separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

JsonText& JsonText::beginObject() {
  separate();
  out_ += '{';
  needComma_ = false;
  return *this;
}

JsonText& JsonText::endObject() {
  out_ += '}';
  needComma_ = true;
  return *this;
}

JsonText& JsonText::beginArray() {
  separate();
  out_ += '[';
  needComma_ = false;
  return *this;
}

JsonText& JsonText::endArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}

JsonText& JsonText::key(std::string_view name) {
  text(name);
  out_ += ':';
  needComma_ = false;
  return *this;
}

JsonText& JsonText::number(double x) {
  separate();
  if (!std::isfinite(x)) {
    out_ += "null";
    return *this;
  }
  // The JSON library's own shortest-digits writer: the same digits, exponent
  // form and ".0" as its dump.
  std::array<char, 64> buffer;
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  out_.append(buffer.data(), end);
  return *this;
}

JsonText& JsonText::number(const std::optional<double>& x) { return x ? number(*x) : null(); }

JsonText& JsonText::integer(long long x) {
  separate();
  std::array<char, 24> buffer;
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  out_.append(buffer.data(), end);
  return *this;
}

namespace {

// The length of the well-formed UTF-8 sequence starting at s[i] (1 to 4), or
// 0 when it is not one (overlong forms, surrogates and code points past
// U+10FFFF are not).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  auto tail = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xbf) { return at(k) >= lo && at(k) <= hi; };
  unsigned b = at(0);
  if (b < 0x80) return 1;
  if (b >= 0xc2 && b <= 0xdf) return tail(1) ? 2 : 0;
  if (b == 0xe0) return tail(1, 0xa0) && tail(2) ? 3 : 0;
  if (b == 0xed) return tail(1, 0x80, 0x9f) && tail(2) ? 3 : 0;
  if (b >= 0xe1 && b <= 0xef) return tail(1) && tail(2) ? 3 : 0;
  if (b == 0xf0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
  if (b >= 0xf1 && b <= 0xf3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
  if (b == 0xf4) return tail(1, 0x80, 0x8f) && tail(2) && tail(3) ? 4 : 0;
  return 0;
}

}  // namespace

JsonText& JsonText::text(std::string_view s) {
  // Well-formed UTF-8 without quotes, backslashes or control characters is
  // written as it is, as the dump does; anything else goes through the dump.
  for (std::size_t i = 0; i < s.size();) {
    char c = s[i];
    std::size_t n = utf8Length(s, i);
    if (n == 0 || static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return value(Json(s));
    i += n;
  }
  separate();
  out_ += '"';
  out_ += s;
  out_ += '"';
  return *this;
}

JsonText& JsonText::null() {
  separate();
  out_ += "null";
  return *this;
}

JsonText& JsonText::value(const Json& v) {
  return raw(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

JsonText& JsonText::raw(std::string_view json) {
  separate();
  out_ += json;
  return *this;
}

}  // namespace tarvolen
