#pragma once
// Heart rates recorded in separate heart-rate messages (swimming, chest straps
// that store beats while the watch cannot receive them) merged into the
// records they belong to.
#include <vector>

#include "core/analysis/decoding/fit/fit_messages.h"

namespace tarvolen::decoding::fit {

// Each record with a timestamp inside the span of the heart-rate events takes
// the heart rate of the last event at or before its timestamp, replacing its
// own. Event times are anchored by the messages that carry a timestamp:
// such a message's first event happened at its timestamp (plus fraction),
// later events at their distance on the device's event clock.
// The records are as the reader leaves them (`t` their FIT time).
void mergeHeartRates(const std::vector<HeartRateMessage>& messages, std::vector<ActivitySample>& records);

}  // namespace tarvolen::decoding::fit
