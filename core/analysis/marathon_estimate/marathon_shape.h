#pragma once
// Marathon shape: how much of the weekly volume and long running a marathon
// at a VDOT needs the recent training holds, and what it leaves of the VDOT
// over each race distance.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/load/activity.h"

namespace tarvolen::marathon {

struct LongRun {
  std::string date;
  double km = 0;  // to 0.1
};

struct MarathonShape {
  double shape = 0;  // %
  double weeklyPct = 0;
  double longRunPct = 0;
  double avgWeeklyKm = 0;
  double avgWeeklyRunKm = 0;
  double avgWeeklyCrossKm = 0;
  double requiredWeeklyKm = 0;
  double requiredLongRunKm = 0;
  std::vector<LongRun> longRuns;
  int weeksUsed = 0;
};

struct ShapeOptions {
  std::optional<int> windowDays;  // must be above 0 when given
  bool crossTraining = false;
};

// Weekly volume over the window (runs, plus the ride-equivalent km of every
// activity with cross training) and the long runs of the last 70 days, against
// what a marathon at max(vdot, 25) needs. Activities dated after `date` and
// excluded ones are not counted. Without a window the days from `firstRun`
// to `date` within 70..182, or 182 without a first run.
MarathonShape marathonShape(std::span<const load::Activity> activities, const std::string& date, double vdot,
                            const std::optional<std::string>& firstRun, const ShapeOptions& options);
// The same with each activity's day number already read (`activityDays`).
MarathonShape marathonShape(std::span<const load::Activity> activities, std::span<const std::optional<long>> days,
                            const std::string& date, double vdot, const std::optional<std::string>& firstRun,
                            const ShapeOptions& options);

// An activity with a readable date and its day number, for walks that ask for
// many shapes of the same activities.
struct DatedActivity {
  const load::Activity* activity = nullptr;
  long day = 0;
};

// The same over dated activities (in their order): equal to the shape of the
// activities they point to.
MarathonShape marathonShape(std::span<const DatedActivity> activities, const std::string& date, double vdot,
                            const std::optional<std::string>& firstRun, const ShapeOptions& options);

// The VDOT a race over `distanceM` can use with a marathon shape of `shape` %:
// the distance needs km^1.23 %, and each point missing takes 0.4 % of the VDOT
// away, at most 40 %.
double shapeAdjustedVdot(double vdot, double shape, double distanceM);

struct RacePrediction {
  double distanceM = 0;
  std::string label;
  double vdotS = 0;  // race time at the VDOT
  double adjustedS = 0;  // at the shape-adjusted VDOT
};

// 5K, 10K, Half and Marathon.
std::array<RacePrediction, 4> racePredictions(double vdot, double shape);

inline constexpr double kMarathonM = 42195;

}  // namespace tarvolen::marathon
