// Bindings of the workspace's heart-rate analysis. The metrics arrive as the
// host stores them (all at start, then one per analysed run); the analysis
// and the cards read everything else from what the workspace holds.
#include "core/workspace/workspace_heart_rate_functions.h"

#include <algorithm>

#include "core/analysis/heart_rate/heart_rate_json.h"
#include "core/analysis/heart_rate/hr_zones.h"
#include "core/args/args.h"
#include "core/args/reader.h"
#include "core/records/activity_metrics.h"
#include "core/records/field_writer.h"
#include "core/workspace/loaded_guard.h"
#include "core/workspace/workspace.h"

namespace tarvolen::core {

namespace {

using workspace::Workspace;

// The refusal text in timeInZonesCardFn spells out the same 520, so both must change together.
constexpr long long kMaxCardWeeks = 520;

// Converts each item through the matching heart_rate::toJson overload; an empty list gives [].
template <class List>
Json listJson(const List& items) {
  Json out = Json::array();
  for (const auto& item : items) out.push_back(heart_rate::toJson(item));
  return out;
}

// A list element that fails its reader stops the call before the workspace is touched; the reply
// carries the revision after the update and the count setMetrics reports as used.
CallResult setMetricsFn(Workspace& ws, const Json& args) {
  arg::Reader r(args);
  std::vector<records::ActivityMetricsEnvelope> stored =
      r.recordList("metrics", records::activityMetricsEnvelopeFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  std::size_t used = ws.setMetrics(stored);
  return Json{{"revision", ws.revision()}, {"used", used}};
}

// The three fields are read in order and the first missing or mistyped one is reported, with
// nothing stored.
CallResult addMetricsFn(Workspace& ws, const Json& args) {
  auto id = arg::text(args, "activityId");
  if (!id) return std::unexpected(id.error());
  auto version = arg::whole(args, "version");
  if (!version) return std::unexpected(version.error());
  auto json = arg::text(args, "json");
  if (!json) return std::unexpected(json.error());
  bool used = ws.addMetrics({.activityId = std::move(*id), .version = *version, .json = std::move(*json)});
  return Json{{"revision", ws.revision()}, {"used", used}};
}

// Zones are built only when an LTHR is valid today; the measured maximum feeds them as bpm only
// when the analysis found one.
CallResult heartRateFn(Workspace& ws) {
  const workspace::HeartRateAnalysis& a = ws.heartRateAnalysis();
  std::optional<int> lthr = ws.lthrToday();
  Json excluded = Json::array();
  for (const std::string& id : a.excluded) excluded.push_back(id);
  // Starting as null keeps the "zones" key present as null when there is no LTHR.
  Json zones(nullptr);
  if (lthr) {
    std::optional<double> measured = a.measuredMax ? std::optional<double>(a.measuredMax->bpm) : std::nullopt;
    zones = heart_rate::toJson(heart_rate::zoneTable(*lthr, measured));
  }
  return Json{{"revision", ws.revision()},
              {"tests", listJson(a.tests)},
              {"detected", listJson(a.detected)},
              {"excluded", std::move(excluded)},
              {"lthr", records::nullable(lthr)},
              {"measuredMax", a.measuredMax ? heart_rate::toJson(*a.measuredMax) : Json(nullptr)},
              {"maxHr", ws.maxHrInUse()},
              {"zones", std::move(zones)},
              {"analysedRuns", ws.heartRate().metrics().size()}};
}

// An error from the card passes through unchanged; otherwise the card is dereferenced twice
// (expected, then pointer) and copied into the reply.
CallResult cardReply(const Workspace& ws, std::expected<const Json*, std::string> card) {
  if (!card) return std::unexpected(card.error());
  return Json{{"revision", ws.revision()}, {"card", **card}};
}

CallResult zonesCardFn(Workspace& ws, const Json& args) {
  arg::Reader r(args);
  // A missing or null "pending" counts as 0.
  double pending = r.optionalNumber("pending").value_or(0);
  if (!r.ok()) return std::unexpected(r.error());
  // Beyond any count of runs; keeps the conversion defined.
  pending = std::clamp(pending, 0.0, 1e9);
  // The cast truncates: a pending of 2.7 becomes 2, and -3 is clamped to 0 first.
  return cardReply(ws, ws.heartRateZonesCard(static_cast<int>(pending)));
}

CallResult timeInZonesCardFn(Workspace& ws, const Json& args) {
  auto weeks = arg::whole(args, "weeks");
  if (!weeks) return std::unexpected(weeks.error());
  // Out-of-range values such as 0 or 521 are refused before the cast to int.
  if (*weeks < 1 || *weeks > kMaxCardWeeks) return std::unexpected("weeks must be a whole number from 1 to 520");
  return cardReply(ws, ws.timeInZonesCard(static_cast<int>(*weeks)));
}

}  // namespace

Json workspaceHeartRateFigures(Workspace& ws) {
  return Json{{"lthr", records::nullable(ws.lthrToday())}, {"maxHr", ws.maxHrInUse()}};
}

// The lambdas capture ws by reference, so the workspace must outlive the table; each is wrapped in
// whenLoaded.
void registerWorkspaceHeartRateFunctions(FunctionTable& table, Workspace& ws) {
  table.add("workspaceSetMetrics", whenLoaded(ws, [&ws](const Json& args) { return setMetricsFn(ws, args); }));
  table.add("workspaceAddMetrics", whenLoaded(ws, [&ws](const Json& args) { return addMetricsFn(ws, args); }));
  table.add("workspaceHeartRate", whenLoaded(ws, [&ws](const Json&) { return heartRateFn(ws); }));
  table.add("workspaceHeartRateZonesCard", whenLoaded(ws, [&ws](const Json& args) { return zonesCardFn(ws, args); }));
  table.add("workspaceTimeInZonesCard", whenLoaded(ws, [&ws](const Json& args) { return timeInZonesCardFn(ws, args); }));
}

}  // namespace tarvolen::core
