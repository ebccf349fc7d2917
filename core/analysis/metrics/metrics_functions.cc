/*
 * Exposes the metrics to the dispatcher as named functions that take JSON arguments. Each function
 * reads and checks its arguments first and returns their error unchanged. It then calls into
 * tarvolen::metrics and turns the result into JSON or compact text.
 */
#include "core/analysis/metrics/metrics_functions.h"

#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/decoding/file_bytes_arg.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/measure_activity_file.h"
#include "core/analysis/metrics/metrics_json.h"
#include "core/args/args.h"

namespace tarvolen::core {

namespace {

CallResult computeActivityMetrics(const Json& args) {
  auto activity = arg::record(args, "activity", decoding::decodedActivityFromJson);
  if (!activity) return std::unexpected(activity.error());
  return metrics::toJson(metrics::computeActivityMetrics(*activity));
}

TextResult measureActivityFile(const Json& args, std::span<const std::uint8_t> bytes) {
  auto offset = arg::zoneOffset(args, "zoneOffsetS");
  if (!offset) return std::unexpected(offset.error());
  auto measured = metrics::measureActivityFile(bytes, *offset);
  if (!measured) return std::unexpected(measured.error());
  Json messages = Json::array();
  for (const std::string& m : measured->messages) messages.push_back(m);
  const auto& summary = measured->summary;
  // summary and summaryError exclude each other: one holds a value and the other is null. The dump
  // is compact, leaves non-ASCII unescaped, and replaces invalid UTF-8 instead of throwing.
  return Json{{"summary", summary ? decoding::toJson(*summary) : Json(nullptr)},
              {"summaryError", summary ? Json(nullptr) : Json(summary.error())},
              {"sportType", measured->sportType},
              {"metrics", measured->metrics ? metrics::toJson(*measured->metrics) : Json(nullptr)},
              {"records", measured->records},
              {"messages", std::move(messages)}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

CallResult usableActivityMetrics(const Json& args) {
  auto version = arg::whole(args, "version");
  if (!version) return std::unexpected(version.error());
  auto json = arg::text(args, "json");
  if (!json) return std::unexpected(json.error());
  std::optional<Json> usable = metrics::usableStoredMetrics(*version, *json);
  // A stored record that cannot be used answers null, so the caller analyses the run again.
  return usable ? *usable : Json(nullptr);
}

}  // namespace

void registerMetricsFunctions(FunctionTable& table) {
  table.add("computeActivityMetrics", computeActivityMetrics);
  decoding::addFileFunction(table, "measureActivityFile", measureActivityFile);
  table.add("usableActivityMetrics", usableActivityMetrics);
  // The current version is handed out so that stored records can carry it and later be checked by
  // usableActivityMetrics.
  table.add("activityMetricsVersion", [](const Json&) -> CallResult { return Json(metrics::kMetricsVersion); });
}

}  // namespace tarvolen::core
