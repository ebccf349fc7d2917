/*
 * Turns runs' heart-rate histograms into seconds per zone, scoring each run with the zone starts
 * of the LTHR in force on its start date. periodZoneSeconds sums these for the runs in a date
 * range and counts the runs that could not be scored. easyDrift takes the easy-paced runs and
 * measures the share of their time spent above Z2. StartsByLthr caches zone starts per LTHR for
 * the length of one call.
 */
#include "core/analysis/heart_rate/zone_time.h"

#include <utility>
#include <vector>

namespace tarvolen::heart_rate {

namespace {

// Runs shorter than this are left out of the easy-drift figures.
constexpr double kEasyMinM = 2000;

// The zone starts of the LTHRs met so far: a history has a handful of tests,
// and each run's zones need the starts of its own.
class StartsByLthr {
 public:
  // A linear scan suffices for a handful of LTHRs. emplace_back may move the stored entries, so a
  // returned reference must not be kept across a later call.
  const ZoneStarts& of(int lthr) {
    for (const auto& [l, starts] : known_)
      if (l == lthr) return starts;
    return known_.emplace_back(lthr, zoneStarts(lthr)).second;
  }

 private:
  std::vector<std::pair<int, ZoneStarts>> known_;
};

// The run's zone seconds under the LTHR of its date, when it has a histogram
// and there is an LTHR.
std::optional<ZoneSeconds> scored(const load::Activity& a, const MetricsCache& metrics,
                                  std::span<const ThresholdTest> tests, StartsByLthr& starts) {
  auto m = metrics.find(a.id);
  // A run with no cache entry or no histogram is unscored, and so is any run when there are no
  // tests at all.
  if (m == metrics.end() || !m->second.hrHist) return std::nullopt;
  std::optional<int> lthr = lthrOn(tests, std::string_view(a.startLocal).substr(0, 10));
  if (!lthr) return std::nullopt;
  return zoneSeconds(*m->second.hrHist, starts.of(*lthr));
}

}  // namespace

ZoneSeconds zoneSeconds(const metrics::HeartRateHistogram& hist, double lthr) {
  return zoneSeconds(hist, zoneStarts(lthr));
}

ZoneSeconds zoneSeconds(const metrics::HeartRateHistogram& hist, const ZoneStarts& starts) {
  ZoneSeconds out{};
  // Bin `k` stands for `hist.from + k` bpm. Bins holding zero seconds are skipped.
  for (std::size_t k = 0; k < hist.s.size(); ++k)
    if (hist.s[k] > 0) out[static_cast<int>(zoneOf(hist.from + static_cast<double>(k), starts))] += hist.s[k];
  return out;
}

BandSeconds bandSeconds(const ZoneSeconds& zones) {
  BandSeconds out{};
  for (HrZone z : kHrZones) out[static_cast<int>(zoneBand(z))] += zones[static_cast<int>(z)];
  return out;
}

PeriodZones periodZoneSeconds(std::span<const load::Activity> activities, const MetricsCache& metrics,
                              std::span<const ThresholdTest> tests, DateRange range) {
  PeriodZones out;
  StartsByLthr starts;
  for (const load::Activity& a : activities) {
    // Only runs whose start date falls in the range are counted.
    if (a.sport != load::SportGroup::Run || !range.contains(std::string_view(a.startLocal).substr(0, 10))) continue;
    std::optional<ZoneSeconds> run = scored(a, metrics, tests, starts);
    if (!run) {
      ++out.missing;
      continue;
    }
    const ZoneSeconds& z = *run;
    for (int i = 0; i < kZoneCount; ++i) out.seconds[i] += z[i];
    ++out.runs;
  }
  return out;
}

EasyDrift easyDrift(std::span<const load::Activity> activities, const MetricsCache& metrics,
                    std::span<const ThresholdTest> tests, double easyFastPace, DateRange range) {
  EasyDrift out;
  StartsByLthr starts;
  for (const load::Activity& a : activities) {
    if (a.sport != load::SportGroup::Run || !range.contains(std::string_view(a.startLocal).substr(0, 10))) continue;
    // Short runs and runs named as tests are kept out of the easy figures.
    if (a.distanceM < kEasyMinM || isTestName(a.name)) continue;
    // Pace in seconds per km: 3000 s over 10000 m is 300 s/km. With `easyFastPace` at 330, that
    // run is faster and is skipped.
    if (a.movingTimeS / (a.distanceM / 1000) < easyFastPace) continue;
    std::optional<ZoneSeconds> run = scored(a, metrics, tests, starts);
    if (!run) continue;
    const ZoneSeconds& z = *run;
    double total = 0;
    for (double s : z) total += s;
    // A histogram with no seconds adds nothing and does not count as a run.
    if (total == 0) continue;
    ++out.runs;
    out.seconds += total;
    // Everything outside Z1 and Z2 counts as time above easy.
    out.aboveSeconds += total - z[static_cast<int>(HrZone::Z1)] - z[static_cast<int>(HrZone::Z2)];
  }
  // The share is zero when no easy run was scored.
  out.share = out.seconds > 0 ? out.aboveSeconds / out.seconds : 0;
  return out;
}

}  // namespace tarvolen::heart_rate
