#include "core/analysis/heart_rate/zone_time.h"

namespace tarvolen::heart_rate {

namespace {

constexpr double kEasyMinM = 2000;

// The run's histogram and the LTHR of its date, when it has both.
struct ScoredRun {
  const metrics::HeartRateHistogram* hist = nullptr;
  int lthr = 0;
};

std::optional<ScoredRun> scored(const load::Activity& a, const MetricsCache& metrics,
                                std::span<const ThresholdTest> tests) {
  auto m = metrics.find(a.id);
  if (m == metrics.end() || !m->second.hrHist) return std::nullopt;
  std::optional<int> lthr = lthrOn(tests, a.date());
  if (!lthr) return std::nullopt;
  return ScoredRun{&*m->second.hrHist, *lthr};
}

}  // namespace

ZoneSeconds zoneSeconds(const metrics::HeartRateHistogram& hist, double lthr) {
  ZoneStarts starts = zoneStarts(lthr);
  ZoneSeconds out{};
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
  for (const load::Activity& a : activities) {
    if (a.sport != load::SportGroup::Run || !range.contains(std::string_view(a.startLocal).substr(0, 10))) continue;
    std::optional<ScoredRun> run = scored(a, metrics, tests);
    if (!run) {
      ++out.missing;
      continue;
    }
    ZoneSeconds z = zoneSeconds(*run->hist, run->lthr);
    for (int i = 0; i < kZoneCount; ++i) out.seconds[i] += z[i];
    ++out.runs;
  }
  return out;
}

EasyDrift easyDrift(std::span<const load::Activity> activities, const MetricsCache& metrics,
                    std::span<const ThresholdTest> tests, double easyFastPace, DateRange range) {
  EasyDrift out;
  for (const load::Activity& a : activities) {
    if (a.sport != load::SportGroup::Run || !range.contains(std::string_view(a.startLocal).substr(0, 10))) continue;
    if (a.distanceM < kEasyMinM || isTestName(a.name)) continue;
    if (a.movingTimeS / (a.distanceM / 1000) < easyFastPace) continue;
    std::optional<ScoredRun> run = scored(a, metrics, tests);
    if (!run) continue;
    ZoneSeconds z = zoneSeconds(*run->hist, run->lthr);
    double total = 0;
    for (double s : z) total += s;
    if (total == 0) continue;
    ++out.runs;
    out.seconds += total;
    out.aboveSeconds += total - z[static_cast<int>(HrZone::Z1)] - z[static_cast<int>(HrZone::Z2)];
  }
  out.share = out.seconds > 0 ? out.aboveSeconds / out.seconds : 0;
  return out;
}

}  // namespace tarvolen::heart_rate
