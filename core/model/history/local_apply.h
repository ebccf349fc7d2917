#pragma once
// A change applied to the shell's own copy of the stored data, at once and
// before its commands reach the host, so that the derived weeks and checks are
// recomputed without waiting. It mirrors what the commands do to the store.
#include <expected>
#include <string>

#include "core/json.h"
#include "core/model/history/plan_change.h"

namespace tarvolen::history {

// What the shell holds of the store.
struct LocalData {
  Json plan;       // the `Plan`: races, goals, blocks, commute
  Json weekEdits;  // week start -> `WeekEdits` (a week without edits has no key)
  Json tests;      // the `FitnessTest` list, ascending by date
};

// Saved records replace the one with their id, or are appended; deleted ones
// go by id, and a deleted race takes the race goals that target it with it.
// An empty week's record is removed, as the store removes it; commute
// exceptions stay in ascending week order.
LocalData applyLocally(LocalData data, const PlanChange& change);

}  // namespace tarvolen::history
