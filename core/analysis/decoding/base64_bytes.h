#pragma once
// File bytes inside JSON arguments travel as base64 text (standard alphabet,
// "=" padding optional).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::decoding {

// Empty for any character outside the alphabet or a length no encoder makes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// The standard encoding with "=" padding (for callers that hand files to the
// core the way the UI does: tests, tools, benchmarks).
std::string encodeBase64(std::span<const std::uint8_t> bytes);

}  // namespace tarvolen::decoding
