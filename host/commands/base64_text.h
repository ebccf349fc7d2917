#pragma once
// Binary results (activity files) leave a command as base64 text: one JSON
// string, which the page turns into bytes or hands to the core unchanged.
#include <string>
#include <string_view>

namespace tarvolen::host {

// `bytes` in the standard alphabet (A-Z a-z 0-9 + /) with "=" padding to a
// multiple of four characters; empty for no bytes.
std::string base64Text(std::string_view bytes);

}  // namespace tarvolen::host
