#include "core/analysis/load/activity_load.h"

#include <algorithm>

namespace tarvolen::load {

namespace {

// Load per moving minute when an activity has no effort data at all.
double estimatedRatePerMinute(SportGroup group) {
  switch (group) {
    case SportGroup::Run: return 0.8;
    case SportGroup::Ride: return 0.5;
    case SportGroup::Swim: return 0.7;
    case SportGroup::Strength: return 0.4;
    case SportGroup::Other: return 0.3;
  }
  return 0.3;
}

}  // namespace

ActivityLoad activityLoad(const Activity& activity) {
  if (isExcluded(activity)) return {};
  if (activity.relativeEffort) return {.load = *activity.relativeEffort, .estimated = false};
  return {.load = activity.movingTimeS / 60 * estimatedRatePerMinute(activity.sport), .estimated = true};
}

std::string_view loadOriginNote(const Activity& activity) {
  switch (activity.effortSource) {
    case EffortSource::Strava: return "Strava Relative Effort";
    case EffortSource::Garmin: return "Garmin load, rescaled";
    case EffortSource::HeartRate: return "from heart rate";
    case EffortSource::None: break;
  }
  return "estimated from time";
}

std::map<std::string, double> dailyLoad(const std::vector<Activity>& activities) {
  std::map<std::string, double> byDay;
  for (const Activity& a : activities) byDay[a.date()] += activityLoad(a).load;
  return byDay;
}

std::map<std::string, double> longestRunByDay(const std::vector<Activity>& activities) {
  std::map<std::string, double> byDay;
  for (const Activity& a : activities) {
    // A recording error must not pass for the day's longest run.
    if (a.sport != SportGroup::Run || isExcluded(a)) continue;
    double km = a.distanceM / 1000;
    auto [it, inserted] = byDay.try_emplace(a.date(), km);
    if (!inserted) it->second = std::max(it->second, km);
  }
  return byDay;
}

}  // namespace tarvolen::load
