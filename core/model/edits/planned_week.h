#pragma once
// The week as planned and then edited by the user.
#include <expected>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/edits/week_model.h"

namespace tarvolen::edits {

// The week holding `date` generated with the record's variant choices, with the
// record's edits applied on top. `edits` is the week's record, or null for none.
std::expected<std::vector<model::PlannedSession>, std::string> plannedWeek(calendar::Day date, const WeekEdits* edits,
                                                                           const WeekModel& model);

}  // namespace tarvolen::edits
