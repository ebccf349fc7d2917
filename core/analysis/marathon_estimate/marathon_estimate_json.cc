/*
 * Converts the marathon-estimate result records into JSON objects with camelCase keys, and reads
 * an EffectiveVdotPoint back from JSON. Nested lists become arrays of objects, optional values are
 * written through records::nullable, and enum-like fields are written through their name helpers.
 */
#include "core/analysis/marathon_estimate/marathon_estimate_json.h"

#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::marathon {

using records::nullable;

Json toJson(const Calibration& c) {
  Json pairs = Json::array();
  // Each calibration pair becomes a small object, and the source is written as its name rather
  // than its raw value.
  for (const CalibrationPair& p : c.pairs)
    pairs.push_back({{"date", p.date}, {"label", p.label}, {"actual", p.actual}, {"fromHr", p.fromHr}});
  return {{"factor", c.factor}, {"pairs", std::move(pairs)}, {"source", calibrationSourceName(c.source)}};
}

Json toJson(const EffectiveVdotPoint& p) {
  return {{"date", p.date}, {"activityId", p.activityId}, {"vdot", p.vdot}, {"durationS", p.durationS}};
}

Json toJson(const TrendValue& v) { return {{"date", v.date}, {"vdot", v.vdot}}; }

// from is written through nullable, so a window with no start date is written as from: null.
Json toJson(const BlockWindow& w) { return {{"days", w.days}, {"from", nullable(w.from)}}; }

Json toJson(const MarathonShape& s) {
  Json longRuns = Json::array();
  for (const LongRun& r : s.longRuns) longRuns.push_back({{"date", r.date}, {"km", r.km}});
  return {{"shape", s.shape},
          {"weeklyPct", s.weeklyPct},
          {"longRunPct", s.longRunPct},
          {"avgWeeklyKm", s.avgWeeklyKm},
          {"avgWeeklyRunKm", s.avgWeeklyRunKm},
          {"avgWeeklyCrossKm", s.avgWeeklyCrossKm},
          {"requiredWeeklyKm", s.requiredWeeklyKm},
          {"requiredLongRunKm", s.requiredLongRunKm},
          {"longRuns", std::move(longRuns)},
          {"weeksUsed", s.weeksUsed}};
}

Json toJson(const RacePrediction& p) {
  return {{"distanceM", p.distanceM}, {"label", p.label}, {"vdotS", p.vdotS}, {"adjustedS", p.adjustedS}};
}

Json toJson(const TandaPrediction& p) {
  return {{"weeklyKm", p.weeklyKm},
          {"paceSPerKm", p.paceSPerKm},
          {"marathonS", p.marathonS},
          {"outsideFittedRange", p.outsideFittedRange}};
}

Json toJson(const MarathonEstimate& e) {
  Json models = Json::array();
  // Each model's id is written twice: as a key through modelKey and as display text through
  // modelLabel.
  for (const ModelTime& m : e.models) models.push_back({{"id", modelKey(m.id)}, {"label", modelLabel(m.id)}, {"s", m.s}});
  return {{"lo", e.lo}, {"hi", e.hi}, {"mid", e.mid}, {"models", std::move(models)}};
}

Json toJson(const RacePace& p) {
  return {{"targetSPerKm", p.targetSPerKm},
          {"ceilingSPerKm", p.ceilingSPerKm},
          {"cautiousSPerKm", p.cautiousSPerKm},
          {"startSPerKm", Json::array({p.startSPerKm[0], p.startSPerKm[1]})},
          {"settleSPerKm", p.settleSPerKm},
          {"halfwayS", p.halfwayS},
          {"finishS", p.finishS},
          {"goalSPerKm", nullable(p.goalSPerKm)},
          {"goalMarginSPerKm", nullable(p.goalMarginSPerKm)}};
}

// date, vdot and durationS are required, while a missing activityId becomes an empty string.
// FieldReader gathers any field error, and finish returns either that error or the point.
std::expected<EffectiveVdotPoint, std::string> effectiveVdotPointFromJson(const Json& json) {
  records::FieldReader r(json);
  EffectiveVdotPoint p;
  p.date = r.text("date");
  p.activityId = r.optionalText("activityId").value_or("");
  p.vdot = r.number("vdot");
  p.durationS = r.number("durationS");
  return r.finish(std::move(p));
}

}  // namespace tarvolen::marathon
