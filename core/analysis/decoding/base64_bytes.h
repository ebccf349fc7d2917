#pragma once
// File bytes inside JSON arguments travel as base64 text (standard alphabet,
// "=" padding optional).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvolen::decoding {

// Empty for any character outside the alphabet or a length no encoder makes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace tarvolen::decoding
