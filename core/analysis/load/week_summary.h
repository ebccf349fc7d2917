#pragma once
// Weekly volume and load, and the load picture as of one date.
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/analysis/load/load_series.h"
#include "core/calendar/dates.h"

namespace tarvolen::load {

struct WeekSummary {
  std::string weekStart;  // Monday
  double runKm = 0;
  double rideKm = 0;  // commutes included
  double hours = 0;   // moving time
  double load = 0;
};

// Weeks that hold at least one counted activity, ascending; excluded activities left out.
std::vector<WeekSummary> weekSummaries(const std::vector<Activity>& activities);

// The same weeks after a change that touched no week before the one starting
// `fromMonday`: the weeks before it are kept from `earlier`, the weeks from it
// on are summed again from `activities`, in their order, so every week equals
// a fresh sum.
std::vector<WeekSummary> weekSummariesFrom(const std::vector<WeekSummary>& earlier,
                                           const std::vector<Activity>& activities, calendar::Day fromMonday);

struct VolumeAverage {
  double runKm = 0;
  double rideKm = 0;
  double hours = 0;
};

struct LoadSummary {
  std::string asOf;
  LoadDay today;
  double ctl6wAgo = 0;
  VolumeAverage avg4w;  // the last 4 completed weeks
  std::optional<WeekSummary> peakRunWeek;  // highest run km of the last 16 completed weeks
  std::vector<LoadDay> series;
  std::vector<WeekSummary> weeks;  // every week up to the date's, empty ones as zeros
};

// None when there are no activities or the date lies before the oldest one.
std::optional<LoadSummary> loadSummary(const std::vector<Activity>& activities, calendar::Day asOf);

}  // namespace tarvolen::load
