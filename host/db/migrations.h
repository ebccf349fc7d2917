#pragma once
// The numbered schema steps that bring any older database file up to the
// current layout.
#include <cstdint>
#include <span>
#include <string_view>

#include "host/db/database.h"

namespace tarvolen::host {

inline constexpr std::int64_t kSchemaVersion = 10;

// The script of each step; element 0 is step 1.
std::span<const std::string_view> migrationSteps();

// Runs every step above the stored user_version, each step and its
// user_version write in one transaction, so a failure or a killed process
// leaves the file at the last completed step. A version of 10 or more runs
// nothing (a newer file is accepted as it is).
[[nodiscard]] DbStatus runMigrations(Database& db);

}  // namespace tarvolen::host
