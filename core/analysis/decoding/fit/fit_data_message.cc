// The profile's fields of the messages activity decoding reads: numbers,
// scales, offsets and the components expanded from them.
#include "core/analysis/decoding/fit/fit_data_message.h"

#include "core/analysis/decoding/fit/fit_base_types.h"

namespace tarvolen::decoding::fit {

namespace {

// Profile message numbers.
constexpr std::uint16_t kSessionMessage = 18;
constexpr std::uint16_t kLapMessage = 19;
constexpr std::uint16_t kRecordMessage = 20;
constexpr std::uint16_t kActivityMessage = 34;
constexpr std::uint16_t kHeartRateMessage = 132;

constexpr std::uint8_t kTimestampField = 253;

// One field's bytes within a data message.
struct Field {
  std::uint8_t number;
  std::uint8_t baseType;
  bool bigEndian;
  std::span<const std::uint8_t> bytes;

  // First element, scaled: value / scale - offset.
  std::optional<double> scaled(double scale = 1, double offset = 0) const {
    std::optional<double> v = readNumber(bytes, baseType, bigEndian);
    if (!v) return std::nullopt;
    return *v / scale - offset;
  }
  std::optional<std::uint32_t> u32() const {
    std::optional<std::uint64_t> v = readUnsigned(bytes, baseType, bigEndian);
    if (!v || *v > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(*v);
  }
  // Every valid element of an array field.
  template <class Read>
  void eachElement(Read read) const {
    std::size_t size = baseTypeSize(baseType);
    if (size == 0) return;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) read(bytes.subspan(at, size));
  }
  // A byte array whose bytes are all 0xFF holds nothing.
  bool allInvalidBytes() const {
    for (std::uint8_t b : bytes) {
      if (b != 0xFF) return false;
    }
    return true;
  }
};

// The planned fields of a data message, in definition order.
template <class Visit>
void eachField(const DataMessage& m, Visit visit) {
  for (const PlannedField& f : m.plan.fields) {
    visit(Field{f.number, f.baseType, m.plan.bigEndian, m.body.subspan(f.offset, f.size)});
  }
}

// Whether decoding reads field `number` of message `global`. The timestamp
// is read from every message: it is the base of compressed timestamps.
bool wanted(std::uint16_t global, std::uint8_t number) {
  if (number == kTimestampField) return true;
  switch (global) {
    case kRecordMessage:
      return (number >= 2 && number <= 8) || number == 73 || number == 78;
    case kLapMessage:
      return number == 2 || number == 8 || number == 9 || number == 13 || number == 15 || number == 110;
    case kSessionMessage:
      return number == 5 || (number >= 7 && number <= 9) || (number >= 16 && number <= 18) || number == 22;
    case kActivityMessage: return number == 5;
    case kHeartRateMessage: return number <= 1 || number == 6 || number == 9 || number == 10;
    default: return false;
  }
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

RecordMessage readRecord(const DataMessage& m, DecodeState& state) {
  RecordMessage r;
  r.timestamp = m.headerTimestamp;
  eachField(m, [&](const Field& f) {
    switch (f.number) {
      case kTimestampField: r.timestamp = f.u32(); break;
      case 2: r.altitudeM = f.scaled(5, 500); break;
      case 3: r.heartRate = f.scaled(); break;
      case 4: r.cadence = f.scaled(); break;
      case 5: r.distanceM = f.scaled(100); break;
      case 6: r.speedMps = f.scaled(1000); break;
      case 7: r.power = f.scaled(); break;
      case 8: {
        // compressed_speed_distance: 12 bits of speed (1/100 m/s), then 12
        // bits of distance (1/16 m) accumulated over the file.
        if (f.bytes.size() < 3 || f.allInvalidBytes()) break;
        std::uint32_t bits = std::uint32_t{f.bytes[0]} | std::uint32_t{f.bytes[1]} << 8 | std::uint32_t{f.bytes[2]} << 16;
        r.speedMps = (bits & 0xFFF) / 100.0;
        r.distanceM = accumulate(state.distanceSixteenths, (bits >> 12) & 0xFFF, 12) / 16.0;
        break;
      }
      case 73: r.enhancedSpeedMps = f.scaled(1000); break;
      case 78: r.enhancedAltitudeM = f.scaled(5, 500); break;
      default: break;
    }
  });
  // speed and altitude are components of their enhanced fields.
  if (!r.enhancedSpeedMps) r.enhancedSpeedMps = r.speedMps;
  if (!r.enhancedAltitudeM) r.enhancedAltitudeM = r.altitudeM;
  return r;
}

LapMessage readLap(const DataMessage& m) {
  LapMessage l;
  eachField(m, [&](const Field& f) {
    switch (f.number) {
      case 2: l.startTime = f.u32(); break;
      case 8: l.totalTimerS = f.scaled(1000); break;
      case 9: l.totalDistanceM = f.scaled(100); break;
      case 13: l.avgSpeedMps = f.scaled(1000); break;
      case 15: l.avgHeartRate = f.scaled(); break;
      case 110: l.enhancedAvgSpeedMps = f.scaled(1000); break;
      default: break;
    }
  });
  if (!l.enhancedAvgSpeedMps) l.enhancedAvgSpeedMps = l.avgSpeedMps;
  return l;
}

SessionMessage readSession(const DataMessage& m) {
  SessionMessage s;
  eachField(m, [&](const Field& f) {
    switch (f.number) {
      case 5: {
        std::optional<std::uint32_t> sport = f.u32();
        if (sport && *sport <= 0xFF) s.sport = static_cast<std::uint8_t>(*sport);
        break;
      }
      case 7: s.totalElapsedS = f.scaled(1000); break;
      case 8: s.totalTimerS = f.scaled(1000); break;
      case 9: s.totalDistanceM = f.scaled(100); break;
      case 16: s.avgHeartRate = f.scaled(); break;
      case 17: s.maxHeartRate = f.scaled(); break;
      case 18: s.avgCadence = f.scaled(); break;
      case 22: s.totalAscentM = f.scaled(); break;
      default: break;
    }
  });
  return s;
}

ActivityMessage readActivity(const DataMessage& m) {
  ActivityMessage a;
  a.timestamp = m.headerTimestamp;
  eachField(m, [&](const Field& f) {
    if (f.number == kTimestampField) a.timestamp = f.u32();
    if (f.number == 5) a.localTimestamp = f.u32();
  });
  return a;
}

HeartRateMessage readHeartRate(const DataMessage& m, DecodeState& state) {
  HeartRateMessage h;
  h.timestamp = m.headerTimestamp;
  std::optional<double> fractional;
  std::optional<double> time256;
  eachField(m, [&](const Field& f) {
    switch (f.number) {
      case kTimestampField: h.timestamp = f.u32(); break;
      case 0: fractional = f.scaled(32768); break;
      case 1: time256 = f.scaled(256); break;
      case 6:
        f.eachElement([&](std::span<const std::uint8_t> e) {
          std::optional<double> v = readNumber(e, f.baseType, f.bigEndian);
          if (v) h.bpm.push_back(*v);
        });
        break;
      case 9:
        f.eachElement([&](std::span<const std::uint8_t> e) {
          std::optional<std::uint64_t> v = readUnsigned(e, f.baseType, f.bigEndian);
          if (!v) return;
          state.heartRateEventClock = static_cast<std::uint32_t>(*v);
          h.eventTimes.push_back(state.heartRateEventClock);
        });
        break;
      case 10:
        if (f.allInvalidBytes()) break;
        eachPackedValue(f.bytes, 12, [&](std::uint32_t v) {
          h.eventTimes.push_back(accumulate(state.heartRateEventClock, v, 12));
        });
        break;
      default: break;
    }
  });
  // time256 is a component of fractional_timestamp.
  h.fractionalS = fractional ? *fractional : time256.value_or(0);
  return h;
}

std::optional<std::uint32_t> messageTimestamp(const DataMessage& m) {
  if (m.plan.timestamp < 0) return std::nullopt;
  const PlannedField& f = m.plan.fields[static_cast<std::size_t>(m.plan.timestamp)];
  return Field{f.number, f.baseType, m.plan.bigEndian, m.body.subspan(f.offset, f.size)}.u32();
}

}  // namespace

MessagePlan planMessage(std::uint16_t global, bool bigEndian, std::span<const FieldDefinition> fields) {
  MessagePlan plan{.global = global, .bigEndian = bigEndian, .fields = {}, .timestamp = -1};
  std::uint32_t at = 0;
  for (const FieldDefinition& f : fields) {
    if (wanted(global, f.number)) {
      if (f.number == kTimestampField) plan.timestamp = static_cast<int>(plan.fields.size());
      plan.fields.push_back(
          PlannedField{.offset = at, .size = f.size, .number = f.number, .baseType = normalized(f.baseType)});
    }
    at += f.size;
  }
  return plan;
}

void collectMessage(const DataMessage& message, DecodeState& state, FitMessages& out) {
  // Every full timestamp is the base of the compressed headers that follow.
  if (std::optional<std::uint32_t> t = messageTimestamp(message)) state.lastTimestamp = t;
  switch (message.plan.global) {
    case kRecordMessage: out.records.push_back(readRecord(message, state)); break;
    case kLapMessage: out.laps.push_back(readLap(message)); break;
    case kSessionMessage:
      if (!out.firstSession) out.firstSession = readSession(message);
      break;
    case kActivityMessage:
      if (!out.firstActivity) out.firstActivity = readActivity(message);
      break;
    case kHeartRateMessage: out.heartRates.push_back(readHeartRate(message, state)); break;
    default: break;
  }
}

}  // namespace tarvolen::decoding::fit
