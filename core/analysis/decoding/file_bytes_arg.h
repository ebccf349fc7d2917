#pragma once
// The argument that carries an activity file: base64 text of its bytes, or
// the raw bytes beside the arguments.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/dispatch/function_table.h"

namespace tarvolen::decoding {

// `args[key]` decoded: "{key} must be a text", "{key} must be base64 text".
std::expected<std::vector<std::uint8_t>, std::string> fileBytesArg(const Json& args, std::string_view key = "bytes");

// Registers a function of a file's bytes under both entries: the JSON entry
// (bytes as base64 text in `bytes`, read by fileBytesArg) and the bytes entry.
void addFileFunction(core::FunctionTable& table, std::string name, core::CoreBytesFunction fn);

}  // namespace tarvolen::decoding
