#pragma once
// Stored analyses of activity files, one per activity. The caller holds the
// database lock.
#include <vector>

#include "core/records/activity_metrics.h"
#include "host/db/database.h"

namespace tarvolen::host {

// Inserts, or overwrites the version and document of the same activity. The
// document must already have been checked to be JSON (see metricsJsonError).
[[nodiscard]] DbStatus saveActivityMetrics(Database& db, const records::ActivityMetricsEnvelope& envelope);
// Every stored envelope, in no particular order.
[[nodiscard]] DbResult<std::vector<records::ActivityMetricsEnvelope>> listActivityMetrics(Database& db);

// "metrics are not JSON: {reason}" when the document is not JSON; empty otherwise.
// Run before taking the database lock: it may take a while on a large document.
std::optional<std::string> metricsJsonError(std::string_view json);

}  // namespace tarvolen::host
