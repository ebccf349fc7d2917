#pragma once
// One data message as the framing reader hands it over, and the step that
// keeps the fields activity decoding uses.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/decoding/fit/fit_base_types.h"
#include "core/analysis/decoding/fit/fit_messages.h"

namespace tarvolen::decoding::fit {

struct FieldDefinition {
  std::uint8_t number = 0;
  std::uint8_t size = 0;
  std::uint8_t baseType = 0;
};

// How a field's bytes become what decoding keeps of it: a number (first
// element, value / scale - offset), a whole number of at most 32 bits (times,
// the sport), or one of the fields read by their own rules.
enum class FieldUse : std::uint8_t {
  kNumber,
  kWhole,
  kCompressedSpeedDistance,  // record: packed speed and accumulated distance
  kSport,  // session: a whole number that counts only when it fits a byte
  kBeats,  // heart rate: filtered bpm per event, an array
  kEventTimes,  // heart rate: event clock per event, an array
  kPackedEventTimes,  // heart rate: 12-bit event clock deltas, packed
};

// One field of a definition that decoding reads: where its bytes lie in each
// data message of the definition, how to read them and which of the message
// type's values they set.
struct PlannedField {
  std::uint32_t offset = 0;  // from the start of the message's field bytes
  std::uint8_t size = 0;
  std::uint8_t baseType = 0;  // normalized (see fit_base_types.h); 0xFF for an unknown type
  FieldUse use = FieldUse::kNumber;
  std::uint8_t slot = 0;  // index into MessageValues
  ElementFormat format;  // its first element
  double scale = 1;
  double valueOffset = 0;
};

// What a definition message means for its data messages, worked out once per
// definition so that each data message is read by it alone: the fields
// decoding reads for the message type, in definition order (a later field of
// the same number overrides an earlier one), every other field left out.
struct MessagePlan {
  std::uint16_t global = 0;  // profile message number
  bool bigEndian = false;
  std::vector<PlannedField> fields;
  bool hasTimestamp = false;  // whether the definition has a timestamp field
};

MessagePlan planMessage(std::uint16_t global, bool bigEndian, std::span<const FieldDefinition> fields);

// Whether each data message of the plan becomes a record (a sample).
inline constexpr std::uint16_t kRecordMessage = 20;
inline bool readsRecords(const MessagePlan& plan) { return plan.global == kRecordMessage; }

struct DataMessage {
  const MessagePlan& plan;
  std::span<const std::uint8_t> body;  // the fields' bytes in definition order (developer fields excluded)
  std::optional<std::uint32_t> headerTimestamp;  // from a compressed-timestamp header
};

// What one file's messages carry over to the next message: the last full
// timestamp (base of compressed headers) and the accumulators of
// accumulated components.
struct DecodeState {
  std::optional<std::uint32_t> lastTimestamp;
  std::uint32_t distanceSixteenths = 0;  // compressed distance, 1/16 m
  std::uint32_t heartRateEventClock = 0;  // hr event times, 1/1024 s
};

// Adds the message to `out` when it is one activity decoding reads, and
// updates `state` from its timestamp and accumulated components.
void collectMessage(const DataMessage& message, DecodeState& state, FitMessages& out);

}  // namespace tarvolen::decoding::fit
