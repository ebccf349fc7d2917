#include "core/analysis/metrics/metrics_functions.h"

#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/metrics_json.h"
#include "core/records/field_reader.h"

namespace tarvolen::core {

namespace {

using records::FieldReader;

CallResult computeActivityMetrics(const Json& args) {
  FieldReader r(args);
  std::optional<decoding::DecodedActivity> activity = r.record("activity", decoding::decodedActivityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return metrics::toJson(metrics::computeActivityMetrics(*activity));
}

CallResult usableActivityMetrics(const Json& args) {
  FieldReader r(args);
  std::int64_t version = r.integer("version");
  std::string json = r.text("json");
  if (!r.ok()) return std::unexpected(r.error());
  std::optional<Json> usable = metrics::usableStoredMetrics(version, json);
  return usable ? *usable : Json(nullptr);
}

}  // namespace

void registerMetricsFunctions(FunctionTable& table) {
  table.add("computeActivityMetrics", computeActivityMetrics);
  table.add("usableActivityMetrics", usableActivityMetrics);
  table.add("activityMetricsVersion", [](const Json&) -> CallResult { return Json(metrics::kMetricsVersion); });
}

}  // namespace tarvolen::core
