#pragma once
// Findings of the plan checks that the user chose to ignore, by finding id.
// The caller holds the database lock.
#include <string>
#include <string_view>
#include <vector>

#include "host/db/database.h"

namespace tarvolen::host {

// The ignored finding ids of plan 1 in ascending text order.
[[nodiscard]] DbResult<std::vector<std::string>> listIgnoredFindings(Database& db);
// Marks a finding ignored (marking again keeps the first time) or unmarks it.
[[nodiscard]] DbStatus setFindingIgnored(Database& db, std::string_view findingId, bool ignored);

}  // namespace tarvolen::host
