#pragma once
// What every activity-file fuzz target does with a decoded file: everything
// the application does next (summary, metrics, JSON text), so a decoded
// value that breaks a later step is found too.
#include "core/analysis/decoding/decoded_activity.h"
#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/decoding/file_summary.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/metrics_json.h"

namespace tarvolen::fuzz {

inline void useDecoded(const decoding::DecodedActivity& activity) {
  (void)decoding::summarizeActivityFile(activity, 3600);
  // The JSON text the core answers must read back (the UI hands it to the
  // next core call).
  Json decoded = Json::parse(decoding::decodedActivityText(activity), nullptr, false);
  if (decoded.is_discarded()) __builtin_trap();
  auto again = decoding::decodedActivityFromJson(decoded);
  if (!again) __builtin_trap();
  (void)metrics::toJson(metrics::computeActivityMetrics(activity)).dump();
}

}  // namespace tarvolen::fuzz
