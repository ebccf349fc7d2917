#pragma once
// JSON kept in *_json columns: writing it, and reading it back with the same
// limits as argument text, since a file changed by hand can hold anything.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace tarvolen::host {

// Text from imported files may hold bytes that are not UTF-8; they are stored
// as U+FFFD instead of failing the write (the JSON library would otherwise
// stop the process, having no exceptions).
inline std::string storedJsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The one JSON document of a stored column, or why it cannot be read: "not
// valid JSON" (also for a NUL byte or text after the document) or "nested
// more than 256 levels deep".
std::expected<Json, std::string> readStoredJson(std::string_view text);

// The same for a column that may be NULL; NULL reads as "not valid JSON".
std::expected<Json, std::string> readStoredJson(const std::optional<std::string>& text);

}  // namespace tarvolen::host
