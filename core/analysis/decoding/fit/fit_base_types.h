#pragma once
// Reading one value of a FIT base type from a data message's bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Some writers leave bit 7 clear on multi-byte types; the low bits identify
// the type. Unknown types normalize to 0xFF; a normalized type normalizes to itself.
inline constexpr std::array<std::uint8_t, 32> kNormalizedByLowBits = {
    kEnum,   kSint8,  kUint8,   kSint16,  kUint16,  kSint32, kUint32,  kString, kFloat32, kFloat64, kUint8z,
    kUint16z, kUint32z, kByte,  kSint64,  kUint64,  kUint64z, 0xFF,    0xFF,    0xFF,     0xFF,     0xFF,
    0xFF,    0xFF,    0xFF,     0xFF,     0xFF,     0xFF,    0xFF,     0xFF,    0xFF,     0xFF};

inline std::uint8_t normalized(std::uint8_t baseType) { return kNormalizedByLowBits[baseType & 0x1F]; }

// What each normalized type is, by its low five bits: its element size, how
// its bits read as a number and the bits that mark an element as invalid.
enum class Kind : std::uint8_t { kNone, kUnsigned, kSigned, kFloat, kText };
struct TypeInfo {
  std::uint8_t size;
  Kind kind;
  std::uint64_t invalid;
};
inline constexpr std::array<TypeInfo, 32> kTypeInfo = {{
    {1, Kind::kUnsigned, 0xFF},  // enum
    {1, Kind::kSigned, 0x7F},
    {1, Kind::kUnsigned, 0xFF},
    {2, Kind::kSigned, 0x7FFF},
    {2, Kind::kUnsigned, 0xFFFF},
    {4, Kind::kSigned, 0x7FFFFFFF},
    {4, Kind::kUnsigned, 0xFFFFFFFF},
    {1, Kind::kText, 0},
    {4, Kind::kFloat, 0xFFFFFFFF},
    {8, Kind::kFloat, 0xFFFFFFFFFFFFFFFFull},
    {1, Kind::kUnsigned, 0},  // uint8z
    {2, Kind::kUnsigned, 0},
    {4, Kind::kUnsigned, 0},
    {1, Kind::kUnsigned, 0xFF},  // byte
    {8, Kind::kSigned, 0x7FFFFFFFFFFFFFFFull},
    {8, Kind::kUnsigned, 0xFFFFFFFFFFFFFFFFull},
    {8, Kind::kUnsigned, 0},  // uint64z
}};  // the rest: {0, kNone}

[[gnu::always_inline]] inline const TypeInfo& typeInfo(std::uint8_t baseType) {
  static constexpr TypeInfo kUnknown{0, Kind::kNone, 0};
  std::uint8_t type = normalized(baseType);
  return type == 0xFF ? kUnknown : kTypeInfo[type & 0x1F];
}

inline std::size_t baseTypeSize(std::uint8_t baseType) { return typeInfo(baseType).size; }

// How to read the first element of a field, worked out once per field of a
// definition rather than once per value. A field too short for one element
// of its type reads as holding no element (kind kNone), as a field of an
// unknown type does.
struct ElementFormat {
  std::uint8_t size = 0;
  Kind kind = Kind::kNone;
  bool bigEndian = false;
  std::uint64_t invalid = 0;
};

inline ElementFormat elementFormat(std::uint8_t baseType, std::size_t fieldSize, bool bigEndian) {
  const TypeInfo& info = typeInfo(baseType);
  if (info.kind == Kind::kNone || fieldSize < info.size) return ElementFormat{};
  return ElementFormat{.size = info.size, .kind = info.kind, .bigEndian = bigEndian, .invalid = info.invalid};
}

// The element's bits as an unsigned number (not sign-extended). Element sizes
// are 1, 2, 4 or 8 bytes; the loads are unaligned little-endian ones, swapped
// for big-endian definitions.
[[gnu::always_inline]] inline std::uint64_t elementBits(const std::uint8_t* p, const ElementFormat& f) {
  static_assert(std::endian::native == std::endian::little);
  switch (f.size) {
    case 1: return p[0];
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return f.bigEndian ? std::byteswap(v) : v;
    }
    case 4: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return f.bigEndian ? std::byteswap(v) : v;
    }
    default: {
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      return f.bigEndian ? std::byteswap(v) : v;
    }
  }
}

// readUnsigned and readNumber for an element laid out as `f` says; `p` holds
// at least f.size bytes.
[[gnu::always_inline]] inline std::optional<std::uint64_t> unsignedAt(const std::uint8_t* p, const ElementFormat& f) {
  if (f.kind != Kind::kUnsigned && f.kind != Kind::kSigned) return std::nullopt;
  std::uint64_t v = elementBits(p, f);
  if (v == f.invalid) return std::nullopt;
  return v;
}

[[gnu::always_inline]] inline std::optional<double> numberAt(const std::uint8_t* p, const ElementFormat& f) {
  if (f.kind == Kind::kNone || f.kind == Kind::kText) return std::nullopt;
  std::uint64_t v = elementBits(p, f);
  if (v == f.invalid) return std::nullopt;
  switch (f.kind) {
    case Kind::kFloat:
      if (f.size == 4) return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
      return std::bit_cast<double>(v);
    case Kind::kSigned: {
      // Sign-extend from the element's width.
      const unsigned unused = 64 - 8 * f.size;
      return static_cast<double>(static_cast<std::int64_t>(v << unused) >> unused);
    }
    default: return static_cast<double>(v);
  }
}

[[gnu::always_inline]] inline std::optional<std::uint64_t> readUnsigned(std::span<const std::uint8_t> bytes,
                                                                        std::uint8_t baseType, bool bigEndian) {
  return unsignedAt(bytes.data(), elementFormat(baseType, bytes.size(), bigEndian));
}

[[gnu::always_inline]] inline std::optional<double> readNumber(std::span<const std::uint8_t> bytes,
                                                               std::uint8_t baseType, bool bigEndian) {
  return numberAt(bytes.data(), elementFormat(baseType, bytes.size(), bigEndian));
}

}  // namespace tarvolen::decoding::fit
