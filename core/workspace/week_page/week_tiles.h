#pragma once
// The summary tiles at the top of the week.
#include <span>

#include "core/json_fwd.h"
#include "core/model/planned_session.h"
#include "core/workspace/training_fitness.h"
#include "core/workspace/week_page/week_facts.h"

namespace tarvolen::week_page {

struct TileInputs {
  const WeekFacts* facts = nullptr;
  bool testWeek = false;
  std::span<const model::PlannedSession> sessions;  // edits applied
  const workspace::TrainingFitness* fitness = nullptr;
  double vdot = 0;  // the VDOT the weeks are built with
};

// [{"id", "label", "value", "note", …}]: "week" (with "blockId" and
// "tooltip" when a run block covers the week), "running", "cycling", "time",
// "load", and "paces" (with "paces": [{"zone", "range"}] for E, M, T and I).
Json tilesJson(const TileInputs& in);

}  // namespace tarvolen::week_page
