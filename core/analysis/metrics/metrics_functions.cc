#include "core/analysis/metrics/metrics_functions.h"

#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/metrics_json.h"
#include "core/args/args.h"

namespace tarvolen::core {

namespace {


CallResult computeActivityMetrics(const Json& args) {
  auto activity = arg::record(args, "activity", decoding::decodedActivityFromJson);
  if (!activity) return std::unexpected(activity.error());
  return metrics::toJson(metrics::computeActivityMetrics(*activity));
}

CallResult usableActivityMetrics(const Json& args) {
  auto version = arg::whole(args, "version");
  if (!version) return std::unexpected(version.error());
  auto json = arg::text(args, "json");
  if (!json) return std::unexpected(json.error());
  std::optional<Json> usable = metrics::usableStoredMetrics(*version, *json);
  return usable ? *usable : Json(nullptr);
}

}  // namespace

void registerMetricsFunctions(FunctionTable& table) {
  table.add("computeActivityMetrics", computeActivityMetrics);
  table.add("usableActivityMetrics", usableActivityMetrics);
  table.add("activityMetricsVersion", [](const Json&) -> CallResult { return Json(metrics::kMetricsVersion); });
}

}  // namespace tarvolen::core
