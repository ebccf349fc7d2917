/*
 * Reads running fitness from training. Each usable run gets a raw VDOT from its pace scaled by a
 * heart-rate share. calibrate pairs each race, test and reference result with the run on the same
 * day to derive a correction factor, and effectiveVdotPoints applies that factor to every usable
 * run. effectiveVdotAt and effectiveVdotTrend average those points over a day window, weighted by
 * moving time. Overloads that take day numbers expect one entry per point. Window bounds come from
 * a binary search only when those days never decrease; otherwise every point is scanned.
 */
#include "core/analysis/marathon_estimate/effective_vdot.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/load/median.h"
#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/model/workouts/vdot.h"

namespace tarvolen::marathon {

namespace {

// Bounds for the derived factor: a median ratio of 1.3 becomes 1.15 and 0.6 becomes 0.75. A manual
// factor is not clamped.
constexpr double kMinFactor = 0.75;
constexpr double kMaxFactor = 1.15;
// Only the first three pairs after the newest-first sort feed the median.
constexpr std::size_t kPairsUsed = 3;

// A race, test or reference result, before it is matched to a run.
struct Result {
  std::string date;
  std::string label;
  double distanceM = 0;
  double timeS = 0;
};

// Results are gathered in reference, test, race order, and that order settles ties in the later
// date sort. Entries without a positive distance and time are dropped, and only races whose lane
// is "run" count. The finiteness check applies to the reference alone.
std::vector<Result> resultsOf(std::span<const records::FitnessTest> tests, std::span<const records::Race> races,
                              const fitness::ReferenceResult& reference) {
  std::vector<Result> out;
  if (std::isfinite(reference.timeS) && reference.timeS > 0 && reference.distanceM > 0)
    out.push_back({reference.date, reference.label, reference.distanceM, reference.timeS});
  for (const records::FitnessTest& t : tests)
    if (t.distanceM > 0 && t.durationS > 0) out.push_back({t.date, "30′ test", t.distanceM, t.durationS});
  for (const records::Race& r : races)
    if (r.lane == "run" && r.distanceM && *r.distanceM > 0 && r.resultTimeS && *r.resultTimeS > 0)
      out.push_back({r.date, r.name, *r.distanceM, *r.resultTimeS});
  return out;
}

// The run of the result's day covering at least 0.9 of its distance and
// closest to it; the first of equally close runs.
const load::Activity* runBeside(std::span<const load::Activity> activities, const Result& result) {
  const load::Activity* best = nullptr;
  for (const load::Activity& a : activities) {
    // Same day means the first ten characters of the start equal the result's date text exactly.
    // The next check skips runs shorter than 90 % of the result, e.g. below 9000 m for a 10000 m
    // result.
    if (a.sport != load::SportGroup::Run || std::string_view(a.startLocal).substr(0, 10) != result.date) continue;
    if (a.distanceM < 0.9 * result.distanceM) continue;
    // Strict less-than keeps the earlier of two equally close runs.
    if (!best || std::fabs(a.distanceM - result.distanceM) < std::fabs(best->distanceM - result.distanceM)) best = &a;
  }
  return best;
}

}  // namespace

bool isUsableRun(const load::Activity& a, double maxHr) {
  if (a.sport != load::SportGroup::Run || a.isTrainer) return false;
  // The negated comparisons also reject a NaN distance or max heart rate. The 1200 s floor also
  // keeps the pace division in rawVdotFromHr away from zero.
  if (a.movingTimeS < 1200 || !(a.distanceM > 0) || !a.avgHr || !(maxHr > 0)) return false;
  if (*a.avgHr < 0.5 * maxHr || *a.avgHr > maxHr) return false;
  return a.distanceM / a.movingTimeS < 7;
}

std::optional<double> rawVdotFromHr(const load::Activity& a, double maxHr) {
  if (!isUsableRun(a, maxHr)) return std::nullopt;
  // The share comes from the ratio of average to max heart rate. Dividing the pace by it gives the
  // speed at a full share, which oxygenCost turns into a VDOT.
  double share = std::exp((*a.avgHr / maxHr - 1.00466) / 0.68725);
  double metresPerMin = a.distanceM / (a.movingTimeS / 60);
  double vdot = model::oxygenCost(metresPerMin / share);
  // Written negated so that a NaN VDOT is refused as well.
  if (!(vdot > 15 && vdot < 90)) return std::nullopt;
  return vdot;
}

std::string_view calibrationSourceName(CalibrationSource source) {
  // Cases that break reach the final return, so any value not listed also reads as uncalibrated.
  switch (source) {
    case CalibrationSource::Manual: return "manual";
    case CalibrationSource::RacesAndTests: return "races-and-tests";
    case CalibrationSource::Uncalibrated: break;
  }
  return "uncalibrated";
}

Calibration calibrate(std::span<const load::Activity> activities, std::span<const records::FitnessTest> tests,
                      std::span<const records::Race> races, double maxHr, std::optional<double> manualFactor,
                      const fitness::ReferenceResult& reference) {
  Calibration out;
  // A result with no matching run, or whose run yields no raw VDOT, gives no pair.
  for (const Result& result : resultsOf(tests, races, reference)) {
    const load::Activity* run = runBeside(activities, result);
    if (!run) continue;
    std::optional<double> fromHr = rawVdotFromHr(*run, maxHr);
    if (!fromHr) continue;
    out.pairs.push_back({result.date, result.label, model::vdotOfPerformance(result.distanceM, result.timeS), *fromHr});
  }
  // ISO date strings order correctly as text. The stable sort keeps gathering order for pairs of
  // the same day. Pairs are filled even when a manual factor wins, so callers can still show them.
  std::stable_sort(out.pairs.begin(), out.pairs.end(),
                   [](const CalibrationPair& a, const CalibrationPair& b) { return a.date > b.date; });
  // A manual factor of zero or below is ignored and the derived factor is used.
  if (manualFactor && *manualFactor > 0) {
    out.factor = *manualFactor;
    out.source = CalibrationSource::Manual;
    return out;
  }
  std::vector<double> ratios;
  for (std::size_t i = 0; i < out.pairs.size() && i < kPairsUsed; ++i)
    ratios.push_back(out.pairs[i].actual / out.pairs[i].fromHr);
  // Without any pair there is no median, and the result keeps factor 1 and the Uncalibrated
  // source.
  std::optional<double> middle = load::median(std::move(ratios));
  if (!middle) return out;
  // Ratios 1.02, 0.97 and 1.10 give a median of 1.02, which lies inside the bounds and is kept.
  out.factor = std::clamp(*middle, kMinFactor, kMaxFactor);
  out.source = CalibrationSource::RacesAndTests;
  return out;
}

std::vector<EffectiveVdotPoint> effectiveVdotPoints(std::span<const load::Activity> activities, double maxHr,
                                                    double factor) {
  // The index list is filled and then discarded.
  std::vector<std::size_t> sources;
  return effectiveVdotPoints(activities, maxHr, factor, sources);
}

std::vector<EffectiveVdotPoint> effectiveVdotPoints(std::span<const load::Activity> activities, double maxHr,
                                                    double factor, std::vector<std::size_t>& sources) {
  std::vector<EffectiveVdotPoint> out;
  // Cleared so that sources stays parallel to the returned points: sources[k] is the activity
  // index of point k.
  sources.clear();
  out.reserve(activities.size());
  sources.reserve(activities.size());
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const load::Activity& a = activities[i];
    if (std::optional<double> raw = rawVdotFromHr(a, maxHr)) {
      // Moving time is the weight, so longer runs count more in the window means.
      out.push_back({a.date(), a.id, *raw * factor, a.movingTimeS});
      sources.push_back(i);
    }
  }
  return out;
}

namespace {

// The points' day numbers (none for a point whose date is no date).
std::vector<std::optional<long>> pointDays(std::span<const EffectiveVdotPoint> points) {
  std::vector<std::optional<long>> days;
  days.reserve(points.size());
  for (const EffectiveVdotPoint& p : points) days.push_back(dayNumber(p.date));
  return days;
}

// Whether every point has a day and the days never go back: then the points
// of a window are one run of them.
bool ascending(std::span<const std::optional<long>> days) {
  for (std::size_t i = 0; i < days.size(); ++i)
    if (!days[i] || (i > 0 && *days[i] < *days[i - 1])) return false;
  return true;
}

std::optional<double> weightedMean(std::span<const EffectiveVdotPoint> points,
                                   std::span<const std::optional<long>> days, bool inOrder, long end, int windowDays) {
  // The window is inclusive at both ends: end 100 with 30 days gives start 71, covering days
  // 71..100.
  const long start = end - (windowDays - 1);
  std::size_t from = 0, to = points.size();
  if (inOrder) {
    // The predicate dereferences each day, which is valid only because ascending found none
    // missing. The two lower bounds give the first point on or after start and the first point
    // after end.
    auto byDay = [](const std::optional<long>& d, long day) { return *d < day; };
    from = static_cast<std::size_t>(std::lower_bound(days.begin(), days.end(), start, byDay) - days.begin());
    to = static_cast<std::size_t>(std::lower_bound(days.begin(), days.end(), end + 1, byDay) - days.begin());
  }
  // The points outside the run add nothing, so the sums are those of every point.
  double weighted = 0, weight = 0;
  // days needs at least as many entries as points. In an unordered scan, the per-point check is
  // what keeps points outside the window out of the sums.
  for (std::size_t i = from; i < to; ++i) {
    if (!days[i] || *days[i] > end || *days[i] < start) continue;
    weighted += points[i].vdot * points[i].durationS;
    weight += points[i].durationS;
  }
  // An empty window, or one whose durations are all zero, gives none instead of dividing by zero.
  if (!(weight > 0)) return std::nullopt;
  return weighted / weight;
}

}  // namespace

std::optional<double> effectiveVdotAt(std::span<const EffectiveVdotPoint> points, const std::string& date,
                                      int windowDays) {
  // Parses every point's date on each call; the overload that takes day numbers avoids this for
  // repeated queries.
  return effectiveVdotAt(points, pointDays(points), date, windowDays);
}

std::optional<double> effectiveVdotAt(std::span<const EffectiveVdotPoint> points,
                                      std::span<const std::optional<long>> days, const std::string& date,
                                      int windowDays) {
  // An unparseable target date gives none.
  std::optional<long> end = dayNumber(date);
  if (!end) return std::nullopt;
  // The order check is a full pass on every call.
  return weightedMean(points, days, ascending(days), *end, windowDays);
}

std::vector<TrendValue> effectiveVdotTrend(std::span<const EffectiveVdotPoint> points, const std::string& from,
                                           const std::string& to) {
  return effectiveVdotTrend(points, pointDays(points), from, to);
}

std::vector<TrendValue> effectiveVdotTrend(std::span<const EffectiveVdotPoint> points,
                                           std::span<const std::optional<long>> days, const std::string& from,
                                           const std::string& to) {
  std::vector<TrendValue> out;
  std::optional<long> first = dayNumber(from), last = dayNumber(to);
  if (!first || !last) return out;
  // The order is checked once for all weekly windows.
  bool inOrder = ascending(days);
  // Stepping back from to makes the newest value land on to itself. From day 0 to day 20 gives
  // days 20, 13 and 6; from is reached only when the gap is a multiple of 7.
  for (long day = *last; day >= *first; day -= 7)
    if (std::optional<double> v = weightedMean(points, days, inOrder, day, kEffectiveWindowDays))
      out.push_back({isoOfDayNumber(day), *v});
  // Reversing puts the oldest value first.
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace tarvolen::marathon
