#pragma once
// The argument that carries an activity file: base64 text of its bytes.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_fwd.h"

namespace tarvolen::decoding {

// `args[key]` decoded: "{key} must be a text", "{key} must be base64 text".
std::expected<std::vector<std::uint8_t>, std::string> fileBytesArg(const Json& args, std::string_view key = "bytes");

}  // namespace tarvolen::decoding
