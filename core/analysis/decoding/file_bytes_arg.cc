/*
 * Supplies a file to registered functions either as base64 text in the JSON arguments or as raw
 * bytes.
 */
#include "core/analysis/decoding/file_bytes_arg.h"

#include "core/analysis/decoding/base64_bytes.h"
#include "core/args/args.h"

namespace tarvolen::decoding {

std::expected<std::vector<std::uint8_t>, std::string> fileBytesArg(const Json& args, std::string_view key) {
  // Read in place: the text of a large file is not copied before decoding.
  const Json& value = arg::valueOf(args, key);
  if (!value.is_string()) return std::unexpected(std::string(key) + " must be a text");
  std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(value.get_ref<const std::string&>());
  if (!bytes) return std::unexpected(std::string(key) + " must be base64 text");
  return std::move(*bytes);
}

void addFileFunction(core::FunctionTable& table, std::string name, core::CoreBytesFunction fn) {
  // The lambda captures its own copy of fn, and name is passed to addText before being moved into
  // addBytes, so both moves must stay after this call.
  table.addText(name, [fn](const Json& args) -> core::TextResult {
    auto bytes = fileBytesArg(args);
    if (!bytes) return std::unexpected(bytes.error());
    return fn(args, *bytes);
  });
  table.addBytes(std::move(name), std::move(fn));
}

}  // namespace tarvolen::decoding
