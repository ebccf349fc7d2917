/*
 * Writes metrics records as JSON objects with a fixed set of keys. Also decides whether a stored
 * record can be reused instead of being recomputed.
 */
#include "core/analysis/metrics/metrics_json.h"

#include "core/records/field_writer.h"

namespace tarvolen::metrics {

using records::nullable;

Json toJson(const ActivityMetrics& m) {
  Json j = Json::object();
  j["version"] = m.version;
  j["durationS"] = m.durationS;
  j["distanceM"] = m.distanceM;
  Json distances = Json::array();
  for (const BestDistance& b : m.bestDistances) distances.push_back(Json{{"distanceM", b.distanceM}, {"timeS", b.timeS}});
  j["bestDistances"] = std::move(distances);
  Json durations = Json::array();
  for (const BestDuration& b : m.bestDurations) {
    durations.push_back(Json{{"durationS", b.durationS}, {"distanceM", b.distanceM}, {"avgHr", nullable(b.avgHr)}});
  }
  j["bestDurations"] = std::move(durations);
  j["decouplingPct"] = nullable(m.decouplingPct);
  j["steady"] = m.steady;
  j["fadePct"] = nullable(m.fadePct);
  // A missing histogram or best 30 minutes is written as null, so its key is always present.
  j["hrHist"] = m.hrHist ? Json{{"from", m.hrHist->from}, {"s", m.hrHist->s}} : Json(nullptr);
  j["hrMax5s"] = nullable(m.hrMax5s);
  j["best30"] = m.best30 ? Json{{"startS", m.best30->startS},
                                {"distanceM", m.best30->distanceM},
                                {"hrLast20", nullable(m.best30->hrLast20)}}
                         : Json(nullptr);
  return j;
}

std::optional<Json> usableStoredMetrics(std::int64_t version, std::string_view json) {
  // A record of any other version is never parsed.
  if (version != kMetricsVersion) return std::nullopt;
  // Parsing without exceptions yields a discarded value on bad text. That, or any non-object such
  // as an array or a number, makes the record unusable.
  Json parsed = Json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace tarvolen::metrics
