/*
 * Reads and writes the week_edit rows of plan 1, one per week, each holding its record as JSON in
 * data_json. listWeekEdits walks the rows in week order and decodes each in two stages, first the
 * stored text through readStoredJson and then the record through weekEditsFromJson; the first
 * failure ends the walk, and its message names the week. saveWeekEdits checks the record before
 * any SQL runs, then either deletes the week's row or upserts it.
 */
#include "host/store/week_edit_store.h"

#include "core/records/week_edits_json.h"
#include "host/store/plan_checks.h"
#include "host/store/run_statement.h"
#include "host/store/stored_json.h"

namespace tarvolen::host {

DbResult<std::vector<records::WeekEdits>> listWeekEdits(Database& db) {
  auto stmt = prepareBound(db, "SELECT week_start, data_json FROM week_edit WHERE plan_id = ?1 ORDER BY week_start",
                           kPlanId);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<records::WeekEdits> weeks;
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    // The week is read only to name the row in an error message, so a NULL week becomes an empty
    // name instead of failing.
    const std::string weekStart = row.columnText(0).value_or("");
    auto json = readStoredJson(row.columnText(1));
    if (!json) return std::unexpected("stored week edits of " + weekStart + " cannot be read: " + json.error());
    auto edits = records::weekEditsFromJson(*json);
    if (!edits) return std::unexpected("stored week edits of " + weekStart + " cannot be read: " + edits.error());
    weeks.push_back(std::move(*edits));
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return weeks;
}

DbStatus saveWeekEdits(Database& db, const records::WeekEdits& edits) {
  if (auto check = checkWeekEdits(edits); !check) return std::unexpected(check.error());
  // An empty record deletes the row rather than storing it, so no stored week is ever empty;
  // deleting a week that has no row changes nothing.
  if (records::isEmpty(edits)) {
    return runStatement(db, "DELETE FROM week_edit WHERE plan_id = ?1 AND week_start = ?2", kPlanId, edits.weekStart);
  }
  // The conflict clause makes this an upsert on (plan_id, week_start), so a second save of the
  // same week replaces the whole data_json instead of adding a row.
  return runStatement(db,
                      "INSERT INTO week_edit (plan_id, week_start, data_json) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(plan_id, week_start) DO UPDATE SET data_json = excluded.data_json",
                      kPlanId, edits.weekStart, storedJsonText(records::toJson(edits)));
}

}  // namespace tarvolen::host
