#pragma once
// The week as planned and then edited by the user.
#include <expected>
#include <string>

#include "core/json.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/edits/week_model.h"

namespace tarvolen::edits {

// The week generated with the record's variant choices, with the record's edits
// applied on top. `edits` is the week's record, or null for none.
std::expected<Json, std::string> plannedWeek(const std::string& date, const WeekEdits* edits, const WeekModel& model);

}  // namespace tarvolen::edits
