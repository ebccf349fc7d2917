#pragma once
// A change applied to the shell's own copy of the stored data, at once and
// before its commands reach the host, so that the derived weeks and checks are
// recomputed without waiting. It mirrors what the commands do to the store.
#include <expected>
#include <map>
#include <string>
#include <vector>

#include "core/model/history/plan_change.h"
#include "core/records/fitness_test.h"
#include "core/records/plan.h"
#include "core/records/week_edits.h"

namespace tarvolen::history {

// What the shell holds of the store.
struct LocalData {
  records::Plan plan;
  std::map<std::string, records::WeekEdits> weekEdits;  // by week start; a week without edits has none
  std::vector<records::FitnessTest> tests;              // ascending by date
};

// Saved records replace the one with their id, or are appended; deleted ones
// go by id, and a deleted race takes the race goals that target it with it.
// An empty week's record is removed, as the store removes it; commute
// exceptions stay in ascending week order. Fails when a record the change
// carries cannot be read: "invalid field `{before|after|goals}`: {reason}".
std::expected<LocalData, std::string> applyLocally(LocalData data, const PlanChange& change);

}  // namespace tarvolen::history
