#pragma once
// Daily health values, one row per calendar day. The caller holds the database lock.
#include <string_view>
#include <vector>

#include "core/records/health.h"
#include "host/db/database.h"

namespace tarvolen::host {

// Every day with date >= `from` (text comparison), ascending.
[[nodiscard]] DbResult<std::vector<records::HealthDay>> listHealth(Database& db, std::string_view from);

// Inserts the day, or merges it into the stored one: a missing value never
// erases one stored before, so a later partial fetch loses nothing.
[[nodiscard]] DbStatus upsertHealthDay(Database& db, const records::HealthDay& day);

}  // namespace tarvolen::host
