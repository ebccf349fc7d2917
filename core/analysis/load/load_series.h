#pragma once
// Fitness (CTL), fatigue (ATL) and form (TSB) from daily load, with the
// fitness–fatigue model: 42-day and 7-day exponentially weighted averages.
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/calendar/dates.h"

namespace tarvolen::load {

struct LoadDay {
  std::string date;
  double load = 0;
  double ctl = 0;
  double atl = 0;
  double tsb = 0;  // CTL − ATL of the day before (before this day's update)
};

struct LoadSeriesStart {
  double ctl = 0;
  double atl = 0;
};

// One entry per day from `first` to `last` inclusive (empty when last < first).
std::vector<LoadDay> loadSeries(const std::vector<Activity>& activities, calendar::Day first, calendar::Day last,
                                LoadSeriesStart start = {});

enum class Tone { Good, Neutral, Warning, Critical };
std::string_view toneName(Tone tone);

struct FormState {
  std::string_view label;
  Tone tone;
};

// Above 5 "Fresh"; −10..5 "Neutral"; −30..below −10 "Productive load"; below −30 "High fatigue".
FormState formState(double tsb);

}  // namespace tarvolen::load
