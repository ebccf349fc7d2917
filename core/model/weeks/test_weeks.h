#pragma once
// Which weeks get a fitness test: every 4 to 6 weeks after the last test,
// preferably in a lighter week, never in easy blocks or around a race.
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/records/fitness_test.h"

namespace tarvolen::model {

// Week starts from today's week on, ascending, up to `end` (planEnd, or 52
// weeks after today for an empty plan, when not given).
std::vector<calendar::Day> scheduleTestWeeks(const ModelPlan& plan, const std::vector<records::FitnessTest>& tests,
                                             calendar::Day today, std::optional<calendar::Day> end = std::nullopt);

}  // namespace tarvolen::model
