#pragma once
// One stored analysis of an activity's file: the analysis document as JSON
// text with the version of the analysis that produced it.
#include <cstdint>
#include <expected>
#include <string>

#include "core/json_fwd.h"

namespace tarvolen::records {

struct ActivityMetricsEnvelope {
  std::string activityId;
  std::int64_t version = 0;
  std::string json;  // the analysis document, as text
};

Json toJson(const ActivityMetricsEnvelope& envelope);
std::expected<ActivityMetricsEnvelope, std::string> activityMetricsEnvelopeFromJson(const Json& json);

}  // namespace tarvolen::records
