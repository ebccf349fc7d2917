#pragma once
// Which run of a week did which planned run session.
#include <map>
#include <span>
#include <string>

#include "core/analysis/load/activity.h"
#include "core/model/planned_session.h"

namespace tarvolen::planned_vs_done {

// Per date, every pair of a planned run (not a race) and a run of that date,
// cheapest first by |done km − planned km| ÷ max(1, planned km); a pair whose
// session or run is taken already is skipped. Equal costs keep session order,
// then run order. Activity id -> session id.
std::map<std::string, std::string> matchRunsToPlan(std::span<const model::PlannedSession> sessions,
                                                   std::span<const load::Activity> activities);

}  // namespace tarvolen::planned_vs_done
