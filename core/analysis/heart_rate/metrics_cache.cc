/*
 * Reads a stored metrics record into ActivityMetrics with a FieldReader, each nested record
 * through its own small reader. Optional numbers and records may be absent or null, but a required
 * figure missing inside a nested record fails the whole record. The histogram's start and bin
 * count are bounded before use.
 */
#include "core/analysis/heart_rate/metrics_cache.h"

#include <cmath>

#include "core/records/field_reader.h"

namespace tarvolen::heart_rate {

namespace {

// A histogram wider than every heart rate a person can have is no histogram.
constexpr std::size_t kMaxHistogramBins = 400;

std::expected<metrics::HeartRateHistogram, std::string> histogramFromJson(const Json& json) {
  records::FieldReader r(json);
  double from = r.number("from");
  std::optional<std::vector<double>> s = r.optionalNumberList("s");
  if (!r.ok()) return std::unexpected(r.error());
  // `from` must be a whole bpm from 0 to 1000, so 120.5 or -1 fails; a missing s list gives an
  // empty histogram.
  if (from != std::floor(from) || from < 0 || from > 1000) return std::unexpected("invalid field `from`: expected a bpm");
  if (s && s->size() > kMaxHistogramBins) return std::unexpected("invalid field `s`: too many bins");
  return metrics::HeartRateHistogram{static_cast<int>(from), s.value_or(std::vector<double>{})};
}

std::expected<metrics::Best30, std::string> best30FromJson(const Json& json) {
  records::FieldReader r(json);
  metrics::Best30 b;
  b.startS = r.optionalNumber("startS").value_or(0);
  b.distanceM = r.number("distanceM");
  b.hrLast20 = r.optionalNumber("hrLast20");
  return r.finish(b);
}

std::expected<metrics::BestDistance, std::string> bestDistanceFromJson(const Json& json) {
  records::FieldReader r(json);
  metrics::BestDistance b;
  b.distanceM = r.number("distanceM");
  b.timeS = r.number("timeS");
  return r.finish(b);
}

std::expected<metrics::BestDuration, std::string> bestDurationFromJson(const Json& json) {
  records::FieldReader r(json);
  metrics::BestDuration b;
  b.durationS = r.number("durationS");
  b.distanceM = r.number("distanceM");
  b.avgHr = r.optionalNumber("avgHr");
  return r.finish(b);
}

// True only for a non-null member of an object; it guards the list reads below, so absent or null
// lists stay empty.
bool present(const Json& json, const char* key) { return json.is_object() && json.contains(key) && !json[key].is_null(); }

}  // namespace

std::expected<metrics::ActivityMetrics, std::string> analysedMetricsFromJson(const Json& json) {
  records::FieldReader r(json);
  metrics::ActivityMetrics m;
  m.durationS = r.optionalNumber("durationS").value_or(0);
  m.distanceM = r.optionalNumber("distanceM").value_or(0);
  m.hrHist = r.optionalRecord("hrHist", histogramFromJson);
  std::optional<double> max5 = r.optionalNumber("hrMax5s");
  // An out-of-range hrMax5s (below 0 or above 1000) is dropped rather than failing the record.
  // Kept values are rounded with lround, so 187.5 gives 188.
  if (max5 && *max5 >= 0 && *max5 <= 1000) m.hrMax5s = static_cast<int>(std::lround(*max5));
  m.best30 = r.optionalRecord("best30", best30FromJson);
  // The best efforts, drift and fade the training profile reads.
  if (present(json, "bestDistances")) m.bestDistances = r.recordList("bestDistances", bestDistanceFromJson);
  if (present(json, "bestDurations")) m.bestDurations = r.recordList("bestDurations", bestDurationFromJson);
  m.decouplingPct = r.optionalNumber("decouplingPct");
  m.fadePct = r.optionalNumber("fadePct");
  return r.finish(std::move(m));
}

}  // namespace tarvolen::heart_rate
