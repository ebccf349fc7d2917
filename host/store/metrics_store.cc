/*
 * Stores one JSON analysis per activity in activity_metrics and reads them all back.
 * metricsJsonError only checks the syntax and adds a prefix to the reason. Saving does no check of
 * its own, so the caller runs metricsJsonError first, outside the lock.
 */
#include "host/store/metrics_store.h"

#include "host/store/json_check.h"
#include "host/store/run_statement.h"

namespace tarvolen::host {

std::optional<std::string> metricsJsonError(std::string_view json) {
  auto error = jsonSyntaxError(json);
  if (!error) return std::nullopt;
  return "metrics are not JSON: " + *error;
}

DbStatus saveActivityMetrics(Database& db, const records::ActivityMetricsEnvelope& envelope) {
  // On conflict the version and document are replaced and computed_at is reset to the current
  // time; activity_id stays the key.
  return runStatement(db,
                      "INSERT INTO activity_metrics (activity_id, version, json) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(activity_id) DO UPDATE SET version = excluded.version, json = excluded.json, "
                      "computed_at = datetime('now')",
                      envelope.activityId, envelope.version, envelope.json);
}

DbResult<std::vector<records::ActivityMetricsEnvelope>> listActivityMetrics(Database& db) {
  auto stmt = db.prepare("SELECT activity_id, version, json FROM activity_metrics");
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<records::ActivityMetricsEnvelope> envelopes;
  auto status = forEachRow(*stmt, [&](Statement& s) -> DbStatus {
    // NULL columns read back as empty text and as version 0.
    envelopes.push_back({s.columnText(0).value_or(""), s.columnInt(1).value_or(0), s.columnText(2).value_or("")});
    return {};
  });
  if (!status) return std::unexpected(status.error());
  return envelopes;
}

}  // namespace tarvolen::host
