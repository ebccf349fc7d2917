#pragma once
// Marathon time from the last weeks' running volume and pace (Tanda 2011).
#include <optional>
#include <span>
#include <string>

#include "core/analysis/load/activity.h"

namespace tarvolen::marathon {

struct TandaPrediction {
  double weeklyKm = 0;  // K
  double paceSPerKm = 0;  // the runs' mean pace
  double marathonS = 0;
  bool outsideFittedRange = false;  // below 2:47:00 or above 3:36:00
};

inline constexpr int kTandaWeeks = 8;

// Over the `weeks` × 7 days ending on `date`: the runs not on a trainer with a
// distance (excluded ones left out); none below 20 km of them, or when `weeks`
// is not above 0. With cross training, the ride-equivalent km of every
// activity in the window add to the weekly km (not to the pace).
std::optional<TandaPrediction> tandaPrediction(std::span<const load::Activity> activities, const std::string& date,
                                               int weeks = kTandaWeeks, bool crossTraining = false);
// The same with each activity's day number already read (`activityDays`).
std::optional<TandaPrediction> tandaPrediction(std::span<const load::Activity> activities,
                                               std::span<const std::optional<long>> days, const std::string& date,
                                               int weeks, bool crossTraining);

}  // namespace tarvolen::marathon
