/*
 * Works out each activity's training load, sums it per day, and keeps each day's longest run in
 * km. A recorded Relative Effort is used as the load; without one, the load is estimated from
 * moving minutes at a fixed rate per sport group. Excluded activities get a value-initialised
 * load. The From variants redo the sums only from a given date on, in a map built earlier.
 */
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
  // Reached only for a value outside the enum's listed members.
  return 0.3;
}

}  // namespace

ActivityLoad activityLoad(const Activity& activity) {
  // Exclusion is checked before effort, so even a recorded effort on an excluded activity is not
  // used.
  if (isExcluded(activity)) return {};
  if (activity.relativeEffort) return {.load = *activity.relativeEffort, .estimated = false};
  // E.g. a 45-minute run with no effort gives 2700 s ÷ 60 × 0.8 = 36.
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

namespace {

// operator[] creates the day's entry even for an excluded activity.
void addLoad(std::map<std::string, double>& byDay, const Activity& a) { byDay[a.date()] += activityLoad(a).load; }

void addLongestRun(std::map<std::string, double>& byDay, const Activity& a) {
  // A recording error must not pass for the day's longest run.
  if (a.sport != SportGroup::Run || isExcluded(a)) return;
  double km = a.distanceM / 1000;
  // The first run of a day inserts its km, and later runs that day keep the larger value.
  auto [it, inserted] = byDay.try_emplace(a.date(), km);
  if (!inserted) it->second = std::max(it->second, km);
}

// Sums the activities of `from` and later days into `byDay`, after dropping
// what it held for those days.
template <class Add>
void sumFrom(std::map<std::string, double>& byDay, const std::vector<Activity>& activities, std::string_view from,
             Add add) {
  // Everything from `from` on is dropped first, so summing again does not double-count those days;
  // earlier days stay as they were.
  byDay.erase(byDay.lower_bound(std::string(from)), byDay.end());
  for (const Activity& a : activities) {
    // Activities dated before `from` are skipped, so they never change the kept earlier days.
    if (std::string_view(a.startLocal).substr(0, 10) >= from) add(byDay, a);
  }
}

}  // namespace

std::map<std::string, double> dailyLoad(const std::vector<Activity>& activities) {
  std::map<std::string, double> byDay;
  for (const Activity& a : activities) addLoad(byDay, a);
  return byDay;
}

std::map<std::string, double> longestRunByDay(const std::vector<Activity>& activities) {
  std::map<std::string, double> byDay;
  for (const Activity& a : activities) addLongestRun(byDay, a);
  return byDay;
}

void dailyLoadFrom(std::map<std::string, double>& byDay, const std::vector<Activity>& activities,
                   std::string_view from) {
  sumFrom(byDay, activities, from, addLoad);
}

void longestRunByDayFrom(std::map<std::string, double>& byDay, const std::vector<Activity>& activities,
                         std::string_view from) {
  sumFrom(byDay, activities, from, addLongestRun);
}

}  // namespace tarvolen::load
