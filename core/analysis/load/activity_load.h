#pragma once
// The load of one activity on the common Relative Effort scale, and per-day sums.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/load/activity.h"

namespace tarvolen::load {

struct ActivityLoad {
  double load = 0;         // Relative Effort units
  bool estimated = false;  // true when it came from moving time alone
};

// Excluded activities load 0; otherwise the Relative Effort (any source), else
// moving minutes × a per-group rate (marked estimated).
ActivityLoad activityLoad(const Activity& activity);

// Names the origin of an activity's load for display.
std::string_view loadOriginNote(const Activity& activity);

// Date -> summed load of the activities starting that day.
std::map<std::string, double> dailyLoad(const std::vector<Activity>& activities);

// Date -> the longest run of that day in km (excluded activities left out).
std::map<std::string, double> longestRunByDay(const std::vector<Activity>& activities);

// The same sums after a change that touched no day before `from`: the days
// before it are kept from `byDay`, the days from `from` on are summed again
// from `activities`, in their order, so every day equals a fresh sum.
void dailyLoadFrom(std::map<std::string, double>& byDay, const std::vector<Activity>& activities,
                   std::string_view from);
void longestRunByDayFrom(std::map<std::string, double>& byDay, const std::vector<Activity>& activities,
                         std::string_view from);

}  // namespace tarvolen::load
