/*
 * Runs the fitness–fatigue recurrence over each calendar day and maps a form value to a label and
 * tone. loadSeries sums activity loads per date once, then steps day by day from the given
 * starting CTL and ATL. Days without activities enter as zero load and still decay both averages.
 */
#include "core/analysis/load/load_series.h"

#include "core/analysis/load/activity_load.h"

namespace tarvolen::load {

namespace {
constexpr double kFitnessDays = 42;
constexpr double kFatigueDays = 7;
}  // namespace

std::vector<LoadDay> loadSeries(const std::vector<Activity>& activities, calendar::Day first, calendar::Day last,
                                LoadSeriesStart start) {
  std::vector<LoadDay> series;
  // The plus one makes the range inclusive: first equal to last gives one day.
  int days = calendar::daysBetween(first, last) + 1;
  if (days <= 0) return series;
  const std::map<std::string, double> byDay = dailyLoad(activities);
  series.reserve(days);
  double ctl = start.ctl;
  double atl = start.atl;
  for (int i = 0; i < days; ++i) {
    std::string date = calendar::toIso(calendar::addDays(first, i));
    auto it = byDay.find(date);
    double load = it == byDay.end() ? 0 : it->second;
    // Form is read before the update, so it reflects the state going into this day.
    double tsb = ctl - atl;
    // E.g. ctl 40, atl 50 and a load of 92 give ctl 40 + 52/42 ≈ 41.24 and atl 50 + 42/7 = 56.
    ctl += (load - ctl) / kFitnessDays;
    atl += (load - atl) / kFatigueDays;
    series.push_back({.date = std::move(date), .load = load, .ctl = ctl, .atl = atl, .tsb = tsb});
  }
  return series;
}

std::string_view toneName(Tone tone) {
  switch (tone) {
    case Tone::Good: return "good";
    case Tone::Neutral: return "neutral";
    case Tone::Warning: return "warning";
    case Tone::Critical: return "critical";
  }
  return "neutral";
}

FormState formState(double tsb) {
  // At the edges, 5 itself and −10 are Neutral, and −30 is Productive load.
  if (tsb > 5) return {"Fresh", Tone::Good};
  if (tsb >= -10) return {"Neutral", Tone::Neutral};
  if (tsb >= -30) return {"Productive load", Tone::Warning};
  return {"High fatigue", Tone::Critical};
}

}  // namespace tarvolen::load
