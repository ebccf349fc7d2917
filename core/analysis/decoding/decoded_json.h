#pragma once
// JSON forms of decoded activity files and their summaries. Instants are
// texts "YYYY-MM-DDTHH:MM:SS.mmmZ"; missing values are null.
#include <expected>
#include <string>

#include "core/analysis/decoding/decoded_activity.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/decoding/file_summary.h"
#include "core/json.h"

namespace tarvolen::decoding {

// The activity as JSON text, written straight into text: a long run's
// thousands of samples cost no JSON tree. decodedActivityFromJson reads it back.
std::string decodedActivityText(const DecodedActivity& activity);
Json toJson(const FileSummary& summary);
Json toJson(const DistancePoint& point);

std::expected<ActivitySample, std::string> activitySampleFromJson(const Json& json);
std::expected<DecodedActivity, std::string> decodedActivityFromJson(const Json& json);

}  // namespace tarvolen::decoding
