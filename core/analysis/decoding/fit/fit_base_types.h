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
// definition rather than once per value: one case per element layout, so
// that reading a value takes a single branch on it. A field too short for
// one element of its type holds none (kNone), as a field of an unknown or
// text type does.
enum class Layout : std::uint8_t { kNone, kU8, kS8, kU16, kS16, kU32, kS32, kU64, kS64, kF32, kF64 };
struct ElementFormat {
  Layout layout = Layout::kNone;
  bool bigEndian = false;
  std::uint64_t invalid = 0;  // the raw bits that mark "no value"
};

inline ElementFormat elementFormat(std::uint8_t baseType, std::size_t fieldSize, bool bigEndian) {
  const TypeInfo& info = typeInfo(baseType);
  if (fieldSize < info.size) return ElementFormat{};
  Layout layout = Layout::kNone;
  switch (info.kind) {
    case Kind::kUnsigned:
      layout = info.size == 1 ? Layout::kU8 : info.size == 2 ? Layout::kU16 : info.size == 4 ? Layout::kU32 : Layout::kU64;
      break;
    case Kind::kSigned:
      layout = info.size == 1 ? Layout::kS8 : info.size == 2 ? Layout::kS16 : info.size == 4 ? Layout::kS32 : Layout::kS64;
      break;
    case Kind::kFloat: layout = info.size == 4 ? Layout::kF32 : Layout::kF64; break;
    default: return ElementFormat{};
  }
  return ElementFormat{.layout = layout, .bigEndian = bigEndian, .invalid = info.invalid};
}

// An element's bits: unaligned little-endian loads, swapped for big-endian
// definitions.
template <class T>
[[gnu::always_inline]] inline T loadElement(const std::uint8_t* p, bool bigEndian) {
  static_assert(std::endian::native == std::endian::little);
  T v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (sizeof v > 1) {
    if (bigEndian) [[unlikely]]
      v = std::byteswap(v);
  }
  return v;
}

// readUnsigned and readNumber for an element laid out as `f` says; `p` holds
// the whole element.
[[gnu::always_inline]] inline std::optional<std::uint64_t> unsignedAt(const std::uint8_t* p, const ElementFormat& f) {
  std::uint64_t v = 0;
  switch (f.layout) {
    case Layout::kU8:
    case Layout::kS8: v = loadElement<std::uint8_t>(p, f.bigEndian); break;
    case Layout::kU16:
    case Layout::kS16: v = loadElement<std::uint16_t>(p, f.bigEndian); break;
    case Layout::kU32:
    case Layout::kS32: v = loadElement<std::uint32_t>(p, f.bigEndian); break;
    case Layout::kU64:
    case Layout::kS64: v = loadElement<std::uint64_t>(p, f.bigEndian); break;
    default: return std::nullopt;
  }
  if (v == f.invalid) return std::nullopt;
  return v;
}

// The element as a number: `Bits` is how it is stored, `Value` how its bits read.
template <class Bits, class Value>
[[gnu::always_inline]] inline std::optional<double> numberOf(const std::uint8_t* p, const ElementFormat& f) {
  Bits bits = loadElement<Bits>(p, f.bigEndian);
  if (bits == f.invalid) return std::nullopt;
  return static_cast<double>(std::bit_cast<Value>(bits));
}

[[gnu::always_inline]] inline std::optional<double> numberAt(const std::uint8_t* p, const ElementFormat& f) {
  switch (f.layout) {
    case Layout::kU8: return numberOf<std::uint8_t, std::uint8_t>(p, f);
    case Layout::kS8: return numberOf<std::uint8_t, std::int8_t>(p, f);
    case Layout::kU16: return numberOf<std::uint16_t, std::uint16_t>(p, f);
    case Layout::kS16: return numberOf<std::uint16_t, std::int16_t>(p, f);
    case Layout::kU32: return numberOf<std::uint32_t, std::uint32_t>(p, f);
    case Layout::kS32: return numberOf<std::uint32_t, std::int32_t>(p, f);
    case Layout::kU64: return numberOf<std::uint64_t, std::uint64_t>(p, f);
    case Layout::kS64: return numberOf<std::uint64_t, std::int64_t>(p, f);
    case Layout::kF32: return numberOf<std::uint32_t, float>(p, f);
    case Layout::kF64: return numberOf<std::uint64_t, double>(p, f);
    default: return std::nullopt;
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
