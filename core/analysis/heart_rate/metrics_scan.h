#pragma once
// Reads the figures the heart-rate and fitness analyses use straight from a
// stored metrics record's JSON text, without building a JSON tree: a
// thousand stored records are read in a few milliseconds instead of the tens
// a tree costs. The answer equals parsing the text as JSON and reading the
// object with analysedMetricsFromJson (a fuzz target compares the two).
#include <optional>
#include <string_view>

#include "core/analysis/metrics/activity_metrics.h"

namespace tarvolen::heart_rate {

// None when the text is not one JSON object (RFC 8259, UTF-8, an optional
// byte-order mark before it) or when a figure read is of the wrong type or
// out of its range, exactly where analysedMetricsFromJson fails.
std::optional<metrics::ActivityMetrics> scanAnalysedMetrics(std::string_view text);

}  // namespace tarvolen::heart_rate
