/*
 * Keeps the set of ignored finding ids for the plan kPlanId in ignored_finding; listing reads them
 * back sorted, and setting inserts or deletes one pair.
 */
#include "host/store/ignored_finding_store.h"

#include "host/store/run_statement.h"

namespace tarvolen::host {

DbResult<std::vector<std::string>> listIgnoredFindings(Database& db) {
  auto stmt =
      prepareBound(db, "SELECT finding_id FROM ignored_finding WHERE plan_id = ?1 ORDER BY finding_id", kPlanId);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<std::string> ids;
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    ids.push_back(row.columnText(0).value_or(""));
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return ids;
}

DbStatus setFindingIgnored(Database& db, std::string_view findingId, bool ignored) {
  if (ignored) {
    // INSERT OR IGNORE makes marking the same finding twice a no-op that still succeeds.
    return runStatement(db, "INSERT OR IGNORE INTO ignored_finding (plan_id, finding_id) VALUES (?1, ?2)", kPlanId,
                        findingId);
  }
  return runStatement(db, "DELETE FROM ignored_finding WHERE plan_id = ?1 AND finding_id = ?2", kPlanId, findingId);
}

}  // namespace tarvolen::host
