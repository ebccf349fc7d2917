#pragma once
// Telling whether a text is one JSON document, with the parser's own reason
// when it is not. Reads without building the document, so large texts are cheap.
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host {

// Empty when `text` is valid JSON; otherwise the parser's message.
std::optional<std::string> jsonSyntaxError(std::string_view text);

}  // namespace tarvolen::host
