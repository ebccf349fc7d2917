#include "core/share/share_text.h"

#include "core/model/number_json.h"

namespace tarvolen::share {

namespace {

// True when brackets outside strings nest deeper than `limit`; stops at the
// first level past it.
bool nestsTooDeep(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The value with every whole number written as an integer ("38", not "38.0"):
// records hold km as doubles, and a file is read by people too.
Json wholeNumbers(const Json& value) {
  if (value.is_number_float()) return model::numberJson(value.get<double>());
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& item : value) out.push_back(wholeNumbers(item));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = wholeNumbers(it.value());
    return out;
  }
  return value;
}

}  // namespace

std::string shareText(const Json& value) {
  return wholeNumbers(value).dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseShareText(std::string_view text) {
  if (nestsTooDeep(text, kMaxShareDepth)) return std::nullopt;
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace tarvolen::share
