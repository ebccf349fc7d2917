// The profile's fields of the messages activity decoding reads: numbers,
// scales, offsets and the components expanded from them.
#include "core/analysis/decoding/fit/fit_data_message.h"

#include <array>
#include <utility>

namespace tarvolen::decoding::fit {

namespace {

// Profile message numbers.
constexpr std::uint16_t kSessionMessage = 18;
constexpr std::uint16_t kLapMessage = 19;
constexpr std::uint16_t kActivityMessage = 34;
constexpr std::uint16_t kHeartRateMessage = 132;

constexpr std::uint8_t kTimestampField = 253;

// The values one data message sets, by slot. Slot 0 of every message type is
// its timestamp; the other slots are the type's own (the enums below).
constexpr std::uint8_t kTimeSlot = 0;
enum RecordSlot : std::uint8_t { kDistance = 1, kSpeed, kEnhancedSpeed, kHeartRate, kAltitude, kEnhancedAltitude, kCadence, kPower };
enum LapSlot : std::uint8_t { kLapStart = 1, kLapTimer, kLapDistance, kLapAvgSpeed, kLapAvgHeartRate, kLapEnhancedAvgSpeed };
enum SessionSlot : std::uint8_t {
  kSport = 1,
  kSessionElapsed,
  kSessionTimer,
  kSessionDistance,
  kSessionAvgHeartRate,
  kSessionMaxHeartRate,
  kSessionAvgCadence,
  kSessionAscent,
};
enum ActivitySlot : std::uint8_t { kLocalTime = 1 };
enum HeartRateSlot : std::uint8_t { kFractional = 1, kTime256 };
constexpr std::size_t kSlots = 9;

// Whole numbers are kept as doubles too: every 32-bit value is exact there.
struct MessageValues {
  std::array<double, kSlots> value;  // read only where `present` says it was set
  std::uint32_t present = 0;  // bit per slot

  void set(std::uint8_t slot, double v) {
    value[slot] = v;
    present |= 1u << slot;
  }
  void clear(std::uint8_t slot) { present &= ~(1u << slot); }
  bool has(std::uint8_t slot) const { return (present >> slot) & 1u; }
  std::optional<double> number(std::uint8_t slot) const {
    if (!has(slot)) return std::nullopt;
    return value[slot];
  }
  std::optional<double> finiteNumber(std::uint8_t slot) const {
    if (!has(slot)) return std::nullopt;
    return finiteOrNone(value[slot]);
  }
  std::optional<std::uint32_t> whole(std::uint8_t slot) const {
    if (!has(slot)) return std::nullopt;
    return static_cast<std::uint32_t>(value[slot]);
  }
};

// What a field number of a message type means.
struct FieldMeaning {
  std::uint8_t number;
  FieldUse use;
  std::uint8_t slot = 0;
  double scale = 1;
  double offset = 0;
};

// The timestamp is read from every message: it is the base of compressed
// timestamps.
constexpr FieldMeaning kTimestamp{kTimestampField, FieldUse::kWhole, kTimeSlot};

constexpr std::array kRecordFields = {
    kTimestamp,
    FieldMeaning{2, FieldUse::kNumber, kAltitude, 5, 500},
    FieldMeaning{3, FieldUse::kNumber, kHeartRate},
    FieldMeaning{4, FieldUse::kNumber, kCadence},
    FieldMeaning{5, FieldUse::kNumber, kDistance, 100},
    FieldMeaning{6, FieldUse::kNumber, kSpeed, 1000},
    FieldMeaning{7, FieldUse::kNumber, kPower},
    FieldMeaning{8, FieldUse::kCompressedSpeedDistance},
    FieldMeaning{73, FieldUse::kNumber, kEnhancedSpeed, 1000},
    FieldMeaning{78, FieldUse::kNumber, kEnhancedAltitude, 5, 500},
};
constexpr std::array kLapFields = {
    kTimestamp,
    FieldMeaning{2, FieldUse::kWhole, kLapStart},
    FieldMeaning{8, FieldUse::kNumber, kLapTimer, 1000},
    FieldMeaning{9, FieldUse::kNumber, kLapDistance, 100},
    FieldMeaning{13, FieldUse::kNumber, kLapAvgSpeed, 1000},
    FieldMeaning{15, FieldUse::kNumber, kLapAvgHeartRate},
    FieldMeaning{110, FieldUse::kNumber, kLapEnhancedAvgSpeed, 1000},
};
constexpr std::array kSessionFields = {
    kTimestamp,
    FieldMeaning{5, FieldUse::kSport, kSport},
    FieldMeaning{7, FieldUse::kNumber, kSessionElapsed, 1000},
    FieldMeaning{8, FieldUse::kNumber, kSessionTimer, 1000},
    FieldMeaning{9, FieldUse::kNumber, kSessionDistance, 100},
    FieldMeaning{16, FieldUse::kNumber, kSessionAvgHeartRate},
    FieldMeaning{17, FieldUse::kNumber, kSessionMaxHeartRate},
    FieldMeaning{18, FieldUse::kNumber, kSessionAvgCadence},
    FieldMeaning{22, FieldUse::kNumber, kSessionAscent},
};
constexpr std::array kActivityFields = {
    kTimestamp,
    FieldMeaning{5, FieldUse::kWhole, kLocalTime},
};
constexpr std::array kHeartRateFields = {
    kTimestamp,
    FieldMeaning{0, FieldUse::kNumber, kFractional, 32768},
    FieldMeaning{1, FieldUse::kNumber, kTime256, 256},
    FieldMeaning{6, FieldUse::kBeats},
    FieldMeaning{9, FieldUse::kEventTimes},
    FieldMeaning{10, FieldUse::kPackedEventTimes},
};
constexpr std::array kOtherFields = {kTimestamp};

std::span<const FieldMeaning> meaningsOf(std::uint16_t global) {
  switch (global) {
    case kRecordMessage: return kRecordFields;
    case kLapMessage: return kLapFields;
    case kSessionMessage: return kSessionFields;
    case kActivityMessage: return kActivityFields;
    case kHeartRateMessage: return kHeartRateFields;
    default: return kOtherFields;
  }
}

const FieldMeaning* meaningOf(std::span<const FieldMeaning> meanings, std::uint8_t number) {
  for (const FieldMeaning& m : meanings) {
    if (m.number == number) return &m;
  }
  return nullptr;
}

// A byte array whose bytes are all 0xFF holds nothing.
bool allInvalidBytes(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) {
    if (b != 0xFF) return false;
  }
  return true;
}

// Every element of an array field, by its base type's size.
template <class Read>
void eachElement(const PlannedField& f, std::span<const std::uint8_t> bytes, Read read) {
  std::size_t size = baseTypeSize(f.baseType);
  if (size == 0) return;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) read(bytes.subspan(at, size));
}

// `count` values of `bits` bits each, packed little-end first.
template <class Take>
void eachPackedValue(std::span<const std::uint8_t> bytes, unsigned bits, Take take) {
  std::size_t totalBits = bytes.size() * 8;
  for (std::size_t start = 0; start + bits <= totalBits; start += bits) {
    std::uint32_t v = 0;
    for (unsigned b = 0; b < bits; ++b) {
      std::size_t bit = start + b;
      if (bytes[bit / 8] & (1u << (bit % 8))) v |= 1u << b;
    }
    take(v);
  }
}

// An accumulated component: the value counts up from the accumulator, wrapping
// at the component's width.
std::uint32_t accumulate(std::uint32_t& accumulator, std::uint32_t value, unsigned bits) {
  std::uint32_t mask = (1u << bits) - 1;
  accumulator += (value - (accumulator & mask)) & mask;
  return accumulator;
}

// The message's numbers and whole numbers by slot, starting from the time of
// a compressed header (a timestamp field overrides it); a field holding an
// invalid value empties its slot. Fields read by their own rules go to
// `special`.
template <class Special>
[[gnu::always_inline]] inline MessageValues readValues(const DataMessage& m, Special special) {
  MessageValues v;
  if (m.headerTimestamp) v.set(kTimeSlot, *m.headerTimestamp);
  const std::uint8_t* body = m.body.data();
  for (const PlannedField& f : m.plan.fields) {
    const std::uint8_t* p = body + f.offset;
    switch (f.use) {
      case FieldUse::kNumber:
        if (std::optional<double> x = numberAt(p, f.format)) {
          v.set(f.slot, *x / f.scale - f.valueOffset);
        } else {
          v.clear(f.slot);
        }
        break;
      case FieldUse::kWhole: {
        std::optional<std::uint64_t> x = unsignedAt(p, f.format);
        if (x && *x <= 0xFFFFFFFFull) {
          v.set(f.slot, static_cast<double>(*x));
        } else {
          v.clear(f.slot);
        }
        break;
      }
      default: special(f, std::span<const std::uint8_t>(p, f.size), v); break;
    }
  }
  return v;
}

void ignoreSpecial(const PlannedField&, std::span<const std::uint8_t>, MessageValues&) {}

ActivitySample sampleOf(const MessageValues& v) {
  // speed and altitude are components of their enhanced fields.
  return ActivitySample{
      .t = v.has(kTimeSlot) ? static_cast<long long>(v.value[kTimeSlot]) : kNoFitTime,
      .distanceM = v.finiteNumber(kDistance),
      .speedMps = v.finiteNumber(v.has(kEnhancedSpeed) ? kEnhancedSpeed : kSpeed),
      .hr = v.finiteNumber(kHeartRate),
      .altitudeM = v.finiteNumber(v.has(kEnhancedAltitude) ? kEnhancedAltitude : kAltitude),
      .cadence = v.finiteNumber(kCadence),
      .power = v.finiteNumber(kPower),
  };
}

LapMessage lapOf(const MessageValues& v) {
  return LapMessage{
      .startTime = v.whole(kLapStart),
      .totalDistanceM = v.number(kLapDistance),
      .totalTimerS = v.number(kLapTimer),
      .avgHeartRate = v.number(kLapAvgHeartRate),
      .avgSpeedMps = v.number(kLapAvgSpeed),
      .enhancedAvgSpeedMps = v.number(v.has(kLapEnhancedAvgSpeed) ? kLapEnhancedAvgSpeed : kLapAvgSpeed),
  };
}

SessionMessage sessionOf(const MessageValues& v) {
  std::optional<std::uint32_t> sport = v.whole(kSport);
  return SessionMessage{
      .sport = sport ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*sport)) : std::nullopt,
      .totalDistanceM = v.number(kSessionDistance),
      .totalTimerS = v.number(kSessionTimer),
      .totalElapsedS = v.number(kSessionElapsed),
      .totalAscentM = v.number(kSessionAscent),
      .avgHeartRate = v.number(kSessionAvgHeartRate),
      .maxHeartRate = v.number(kSessionMaxHeartRate),
      .avgCadence = v.number(kSessionAvgCadence),
  };
}

ActivityMessage activityOf(const MessageValues& v) {
  return ActivityMessage{.timestamp = v.whole(kTimeSlot), .localTimestamp = v.whole(kLocalTime)};
}

// The fields read by their own rules, by message type.

// compressed_speed_distance: 12 bits of speed (1/100 m/s), then 12 bits of
// distance (1/16 m) accumulated over the file.
auto compressedSpeedDistance(DecodeState& state) {
  return [&state](const PlannedField&, std::span<const std::uint8_t> bytes, MessageValues& v) {
    if (bytes.size() < 3 || allInvalidBytes(bytes)) return;
    std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16;
    v.set(kSpeed, (bits & 0xFFF) / 100.0);
    v.set(kDistance, accumulate(state.distanceSixteenths, (bits >> 12) & 0xFFF, 12) / 16.0);
  };
}

// A sport outside the profile's byte leaves an earlier sport field standing.
void sportField(const PlannedField& f, std::span<const std::uint8_t> bytes, MessageValues& v) {
  std::optional<std::uint64_t> sport = unsignedAt(bytes.data(), f.format);
  if (sport && *sport <= 0xFF) v.set(kSport, static_cast<double>(*sport));
}

auto heartRateArrays(HeartRateMessage& h, DecodeState& state, bool bigEndian) {
  return [&h, &state, bigEndian](const PlannedField& f, std::span<const std::uint8_t> bytes, MessageValues&) {
    switch (f.use) {
      case FieldUse::kBeats:
        eachElement(f, bytes, [&](std::span<const std::uint8_t> e) {
          std::optional<double> bpm = readNumber(e, f.baseType, bigEndian);
          if (bpm) h.bpm.push_back(*bpm);
        });
        break;
      case FieldUse::kEventTimes:
        eachElement(f, bytes, [&](std::span<const std::uint8_t> e) {
          std::optional<std::uint64_t> clock = readUnsigned(e, f.baseType, bigEndian);
          if (!clock) return;
          state.heartRateEventClock = static_cast<std::uint32_t>(*clock);
          h.eventTimes.push_back(state.heartRateEventClock);
        });
        break;
      case FieldUse::kPackedEventTimes:
        if (allInvalidBytes(bytes)) break;
        eachPackedValue(bytes, 12, [&](std::uint32_t delta) {
          h.eventTimes.push_back(accumulate(state.heartRateEventClock, delta, 12));
        });
        break;
      default: break;
    }
  };
}

// Reads the message into `out` when decoding keeps it; gives its values.
MessageValues readMessage(const DataMessage& m, DecodeState& state, FitMessages& out) {
  switch (m.plan.global) {
    case kRecordMessage: {
      MessageValues v = readValues(m, compressedSpeedDistance(state));
      out.records.push_back(sampleOf(v));
      return v;
    }
    case kLapMessage: {
      MessageValues v = readValues(m, ignoreSpecial);
      out.laps.push_back(lapOf(v));
      return v;
    }
    case kSessionMessage: {
      MessageValues v = readValues(m, sportField);
      if (!out.firstSession) out.firstSession = sessionOf(v);
      return v;
    }
    case kActivityMessage: {
      MessageValues v = readValues(m, ignoreSpecial);
      if (!out.firstActivity) out.firstActivity = activityOf(v);
      return v;
    }
    case kHeartRateMessage: {
      HeartRateMessage h;
      MessageValues v = readValues(m, heartRateArrays(h, state, m.plan.bigEndian));
      h.timestamp = v.whole(kTimeSlot);
      // time256 is a component of fractional_timestamp.
      h.fractionalS = v.number(kFractional).value_or(v.number(kTime256).value_or(0));
      out.heartRates.push_back(std::move(h));
      return v;
    }
    default: return readValues(m, ignoreSpecial);
  }
}

}  // namespace

MessagePlan planMessage(std::uint16_t global, bool bigEndian, std::span<const FieldDefinition> fields) {
  MessagePlan plan{.global = global, .bigEndian = bigEndian, .fields = {}, .hasTimestamp = false};
  const std::span<const FieldMeaning> meanings = meaningsOf(global);
  std::uint32_t at = 0;
  for (const FieldDefinition& f : fields) {
    if (const FieldMeaning* meaning = meaningOf(meanings, f.number)) {
      if (f.number == kTimestampField) plan.hasTimestamp = true;
      const std::uint8_t baseType = normalized(f.baseType);
      plan.fields.push_back(PlannedField{.offset = at,
                                         .size = f.size,
                                         .baseType = baseType,
                                         .use = meaning->use,
                                         .slot = meaning->slot,
                                         .format = elementFormat(baseType, f.size, bigEndian),
                                         .scale = meaning->scale,
                                         .valueOffset = meaning->offset});
    }
    at += f.size;
  }
  return plan;
}

void collectMessage(const DataMessage& message, DecodeState& state, FitMessages& out) {
  MessageValues v = readMessage(message, state, out);
  // Every full timestamp (the last timestamp field's) is the base of the
  // compressed headers that follow.
  if (message.plan.hasTimestamp && v.has(kTimeSlot)) state.lastTimestamp = v.whole(kTimeSlot);
}

}  // namespace tarvolen::decoding::fit
