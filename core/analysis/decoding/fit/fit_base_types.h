#pragma once
// Reading one value of a FIT base type from a data message's bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvolen::decoding::fit {

// Numeric value of one element, or empty when the element holds the base
// type's "invalid" marker (or the base type is not numeric: strings, unknown
// types). Integers come back exactly up to 2^53; floats as they are.
// `bigEndian` is the architecture of the message's definition.
std::optional<double> readNumber(std::span<const std::uint8_t> bytes, std::uint8_t baseType, bool bigEndian);

// Same for the raw unsigned bits of an integer element (for bit components and
// timestamps); empty for invalid markers, floats and strings.
std::optional<std::uint64_t> readUnsigned(std::span<const std::uint8_t> bytes, std::uint8_t baseType, bool bigEndian);

// Size in bytes of one element of the base type; 0 for an unknown base type.
std::size_t baseTypeSize(std::uint8_t baseType);

}  // namespace tarvolen::decoding::fit
