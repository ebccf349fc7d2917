#include "host/store/stored_json.h"

#include "host/commands/json_text_checks.h"

namespace tarvolen::host {

std::expected<Json, std::string> readStoredJson(std::string_view text) {
  // Checked before parsing: the reader recurses once per level.
  if (nestsDeeperThan(text, kMaxJsonDepth)) {
    return std::unexpected("nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
  }
  // The reader would stop at a NUL byte and ignore the rest.
  if (text.find('\0') != std::string_view::npos) return std::unexpected(std::string("not valid JSON"));
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::unexpected(std::string("not valid JSON"));
  return json;
}

std::expected<Json, std::string> readStoredJson(const std::optional<std::string>& text) {
  if (!text) return std::unexpected(std::string("not valid JSON"));
  return readStoredJson(std::string_view(*text));
}

}  // namespace tarvolen::host
