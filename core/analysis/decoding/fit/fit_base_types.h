#pragma once
// Reading one value of a FIT base type from a data message's bytes.
#include <cstddef>
#include <cstdint>
#include <bit>
#include <optional>
#include <span>

namespace tarvolen::decoding::fit {

// Contracts: readNumber gives the numeric value of one element, or empty
// when the element holds the base type's "invalid" marker (or the base type
// is not numeric: strings, unknown types); integers come back exactly up to
// 2^53, floats as they are. readUnsigned gives the raw unsigned bits of an
// integer element (for bit components and timestamps), empty for invalid
// markers, floats and strings. baseTypeSize is the size of one element, 0 for
// an unknown base type. `bigEndian` is the architecture of the message's
// definition. Defined here so the per-field calls inline into the reader.

// Base type numbers; bit 7 marks multi-byte types (endianness applies), the
// low five bits are the type's own number.
enum BaseType : std::uint8_t {
  kEnum = 0x00,
  kSint8 = 0x01,
  kUint8 = 0x02,
  kSint16 = 0x83,
  kUint16 = 0x84,
  kSint32 = 0x85,
  kUint32 = 0x86,
  kString = 0x07,
  kFloat32 = 0x88,
  kFloat64 = 0x89,
  kUint8z = 0x0A,
  kUint16z = 0x8B,
  kUint32z = 0x8C,
  kByte = 0x0D,
  kSint64 = 0x8E,
  kUint64 = 0x8F,
  kUint64z = 0x90,
};

// Some writers leave bit 7 clear on multi-byte types; the low bits identify the type.
inline std::uint8_t normalized(std::uint8_t baseType) {
  switch (baseType & 0x1F) {
    case 0x00: return kEnum;
    case 0x01: return kSint8;
    case 0x02: return kUint8;
    case 0x03: return kSint16;
    case 0x04: return kUint16;
    case 0x05: return kSint32;
    case 0x06: return kUint32;
    case 0x07: return kString;
    case 0x08: return kFloat32;
    case 0x09: return kFloat64;
    case 0x0A: return kUint8z;
    case 0x0B: return kUint16z;
    case 0x0C: return kUint32z;
    case 0x0D: return kByte;
    case 0x0E: return kSint64;
    case 0x0F: return kUint64;
    case 0x10: return kUint64z;
    default: return 0xFF;
  }
}

inline std::uint64_t rawBits(std::span<const std::uint8_t> bytes, std::size_t size, bool bigEndian) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t at = bigEndian ? i : size - 1 - i;
    v = (v << 8) | bytes[at];
  }
  return v;
}


inline std::size_t baseTypeSize(std::uint8_t baseType) {
  switch (normalized(baseType)) {
    case kEnum: case kSint8: case kUint8: case kUint8z: case kByte: case kString: return 1;
    case kSint16: case kUint16: case kUint16z: return 2;
    case kSint32: case kUint32: case kUint32z: case kFloat32: return 4;
    case kSint64: case kUint64: case kUint64z: case kFloat64: return 8;
    default: return 0;
  }
}

inline std::optional<std::uint64_t> readUnsigned(std::span<const std::uint8_t> bytes, std::uint8_t baseType, bool bigEndian) {
  std::uint8_t type = normalized(baseType);
  std::size_t size = baseTypeSize(type);
  if (size == 0 || bytes.size() < size || type == kString || type == kFloat32 || type == kFloat64) return std::nullopt;
  std::uint64_t v = rawBits(bytes, size, bigEndian);
  switch (type) {
    case kEnum: case kUint8: case kByte: if (v == 0xFF) return std::nullopt; break;
    case kSint8: if (v == 0x7F) return std::nullopt; break;
    case kSint16: if (v == 0x7FFF) return std::nullopt; break;
    case kUint16: if (v == 0xFFFF) return std::nullopt; break;
    case kSint32: if (v == 0x7FFFFFFF) return std::nullopt; break;
    case kUint32: if (v == 0xFFFFFFFF) return std::nullopt; break;
    case kSint64: if (v == 0x7FFFFFFFFFFFFFFFull) return std::nullopt; break;
    case kUint64: if (v == 0xFFFFFFFFFFFFFFFFull) return std::nullopt; break;
    case kUint8z: case kUint16z: case kUint32z: case kUint64z: if (v == 0) return std::nullopt; break;
    default: break;
  }
  return v;
}

inline std::optional<double> readNumber(std::span<const std::uint8_t> bytes, std::uint8_t baseType, bool bigEndian) {
  std::uint8_t type = normalized(baseType);
  std::size_t size = baseTypeSize(type);
  if (size == 0 || bytes.size() < size) return std::nullopt;
  if (type == kFloat32 || type == kFloat64) {
    std::uint64_t v = rawBits(bytes, size, bigEndian);
    if (type == kFloat32) {
      if (v == 0xFFFFFFFFull) return std::nullopt;
      return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    }
    if (v == 0xFFFFFFFFFFFFFFFFull) return std::nullopt;
    return std::bit_cast<double>(v);
  }
  std::optional<std::uint64_t> v = readUnsigned(bytes, baseType, bigEndian);
  if (!v) return std::nullopt;
  switch (type) {
    case kSint8: return static_cast<double>(static_cast<std::int8_t>(*v));
    case kSint16: return static_cast<double>(static_cast<std::int16_t>(*v));
    case kSint32: return static_cast<double>(static_cast<std::int32_t>(*v));
    case kSint64: return static_cast<double>(static_cast<std::int64_t>(*v));
    default: return static_cast<double>(*v);
  }
}



}  // namespace tarvolen::decoding::fit
