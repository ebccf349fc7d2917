/*
 * Reads, writes and deletes rows of the fitness_test table. Listing prepares one query and copies
 * each row into a FitnessTest. The upsert runs checkFitnessTest before touching the table, so a
 * refused test is never stored. Deleting goes by id alone.
 */
#include "host/store/fitness_test_store.h"

#include "host/store/plan_checks.h"
#include "host/store/run_statement.h"

namespace tarvolen::host {

DbResult<std::vector<records::FitnessTest>> listFitnessTests(Database& db) {
  // Ordering by rowid after date keeps two tests on the same date in insertion order; an upsert
  // that overwrites updates the row in place, so it keeps its place.
  auto stmt = db.prepare(
      "SELECT id, date, distance_m, duration_s, avg_hr_last20, notes FROM fitness_test ORDER BY date, rowid");
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<records::FitnessTest> tests;
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    records::FitnessTest test;
    test.id = row.columnText(0).value_or("");
    test.date = row.columnText(1).value_or("");
    test.distanceM = row.columnReal(2).value_or(0);
    test.durationS = row.columnReal(3).value_or(0);
    // Heart rate and notes stay optional, so a NULL column reads back as empty rather than as zero
    // or empty text.
    test.avgHrLast20 = row.columnReal(4);
    test.notes = row.columnText(5);
    tests.push_back(std::move(test));
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return tests;
}

DbStatus upsertFitnessTest(Database& db, const records::FitnessTest& test) {
  if (auto check = checkFitnessTest(test); !check) return std::unexpected(check.error());
  return runStatement(db,
                      "INSERT INTO fitness_test (id, date, distance_m, duration_s, avg_hr_last20, notes) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                      "ON CONFLICT(id) DO UPDATE SET date = excluded.date, distance_m = excluded.distance_m, "
                      "duration_s = excluded.duration_s, avg_hr_last20 = excluded.avg_hr_last20, "
                      "notes = excluded.notes",
                      test.id, test.date, test.distanceM, test.durationS, test.avgHrLast20, test.notes);
}

DbStatus deleteFitnessTest(Database& db, std::string_view id) {
  return runStatement(db, "DELETE FROM fitness_test WHERE id = ?1", id);
}

}  // namespace tarvolen::host
