#pragma once
// Fitness tests the user ran. The caller holds the database lock.
#include <string_view>
#include <vector>

#include "core/records/fitness_test.h"
#include "host/db/database.h"

namespace tarvolen::host {

// Every test in ascending date.
[[nodiscard]] DbResult<std::vector<records::FitnessTest>> listFitnessTests(Database& db);
// Checks, then inserts, or overwrites the test with the same id.
[[nodiscard]] DbStatus upsertFitnessTest(Database& db, const records::FitnessTest& test);
[[nodiscard]] DbStatus deleteFitnessTest(Database& db, std::string_view id);

}  // namespace tarvolen::host
