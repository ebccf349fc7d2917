#pragma once
// One activity file read once, in the core, and measured: the activity
// figures of its summary and, for a run, its activity metrics. Only these few
// figures leave the core, never the samples, so a large file costs one decode.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/decoding/file_summary.h"
#include "core/analysis/metrics/activity_metrics.h"

namespace tarvolen::metrics {

struct FileMeasurement {
  // The summary, or why there is none ("the file has no start time").
  std::expected<decoding::FileSummary, std::string> summary;
  std::string sportType;  // sportTypeOf the file's sport, with or without a summary
  // Computed only for runs (the sport type's group is running).
  std::optional<ActivityMetrics> metrics;
  std::size_t records = 0;  // decoded samples
  std::vector<std::string> messages;  // what the reader reported and read past
};

// Fails exactly as decodeActivityFile does. `zoneOffsetS` as for
// summarizeActivityFile (the computer's UTC offset at the start, used when the
// file has none).
std::expected<FileMeasurement, std::string> measureActivityFile(std::span<const std::uint8_t> bytes,
                                                                long long zoneOffsetS);

// Whether a file of this sport type gets activity metrics: runs only.
bool measuredSportType(const std::string& sportType);

}  // namespace tarvolen::metrics
