#pragma once
// One data message as the framing reader hands it over, and the step that
// keeps the fields activity decoding uses.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/decoding/fit/fit_messages.h"

namespace tarvolen::decoding::fit {

struct FieldDefinition {
  std::uint8_t number = 0;
  std::uint8_t size = 0;
  std::uint8_t baseType = 0;
};

// One field of a definition that decoding reads: where its bytes lie in each
// data message of the definition and how to read them.
struct PlannedField {
  std::uint32_t offset = 0;  // from the start of the message's field bytes
  std::uint8_t size = 0;
  std::uint8_t number = 0;
  std::uint8_t baseType = 0;  // normalized (see fit_base_types.h); 0xFF for an unknown type
};

// What a definition message means for its data messages, worked out once per
// definition so that each data message is read by it alone: the fields
// decoding reads for the message type, in definition order, every other field
// left out.
struct MessagePlan {
  std::uint16_t global = 0;  // profile message number
  bool bigEndian = false;
  std::vector<PlannedField> fields;
  // Index into `fields` of the last timestamp field (the one whose value
  // stands), or -1 when the definition has none.
  int timestamp = -1;
};

MessagePlan planMessage(std::uint16_t global, bool bigEndian, std::span<const FieldDefinition> fields);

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
