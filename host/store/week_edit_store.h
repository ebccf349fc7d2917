#pragma once
// Per-week edits of generated sessions, one row per week of plan 1. The caller
// holds the database lock.
#include <vector>

#include "core/records/week_edits.h"
#include "host/db/database.h"

namespace tarvolen::host {

// Every stored week in ascending week order; a row that cannot be read fails the list.
[[nodiscard]] DbResult<std::vector<records::WeekEdits>> listWeekEdits(Database& db);
// Checks, then stores the week's record, or removes the week when the record is empty.
[[nodiscard]] DbStatus saveWeekEdits(Database& db, const records::WeekEdits& edits);

}  // namespace tarvolen::host
