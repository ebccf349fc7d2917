#include "core/share/share_text.h"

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

}  // namespace

std::string shareText(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> parseShareText(std::string_view text) {
  if (nestsTooDeep(text, kMaxShareDepth)) return std::nullopt;
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace tarvolen::share
