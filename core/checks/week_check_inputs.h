#pragma once
// What the week checks look at: one week's sessions before and after the
// user's edits, the daily load and longest runs around it, and the limits of
// its block.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/planned_session.h"
#include "core/model/model_plan.h"

namespace tarvolen::checks {

struct WeekCheckInputs {
  calendar::Day weekStart;                          // the Monday W
  std::vector<model::PlannedSession> sessions;      // after the user's edits
  std::vector<model::PlannedSession> generated;     // as generated, before edits
  // Date (ISO) -> load, from 28 days before W to W + 6: actual before today,
  // planned (edited) from today. Days left out count as 0.
  std::map<std::string, double> dailyLoad;
  std::set<std::string> raceDates;  // run-lane race dates (ISO)
  // Date (ISO) -> the longest run of the day in km, from 30 days before W to
  // W + 6; days left out count as 0. Without it run-spike produces nothing.
  std::optional<std::map<std::string, double>> longestRunByDay;
  double longRunLimitMin = 150;
  double longShareLimit = 0.33;
  double vdot = 0;  // 0 or less: no paces (the marathon-pace cap then has no time bound)
};

struct WeekCheckLimits {
  double longRunLimitMin = 150;
  double longShareLimit = 0.33;
};

// The limits of the week's run block: the long-run time cap of its focus
// distance for a focused block, 180 minutes for a `build` block, otherwise
// 150; the long share 0.4 in a marathon chain (a marathon-focused block not of
// an easy kind), otherwise 0.33.
WeekCheckLimits weekCheckLimits(const model::ModelPlan& plan, calendar::Day weekStart);

}  // namespace tarvolen::checks
