#pragma once
// Loading an activity snapshot file of an earlier version: JSON Lines, one
// activity row per line.
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "core/json_fwd.h"
#include "host/app_state.h"

namespace tarvolen::host::imports {

struct SnapshotReport {
  std::int64_t read = 0;
  std::int64_t inserted = 0;
  std::int64_t updated = 0;
  std::int64_t invalid = 0;
  std::vector<std::string> errors;  // at most 10 "line {n}: {error}"
  std::int64_t totalInDb = 0;
};

Json toJson(const SnapshotReport& report);

// Reads the file ("Cannot read {path}: {error}") and, under the database lock
// in one transaction, writes every valid row with the snapshot's source; a
// database failure rolls back and fails.
std::expected<SnapshotReport, std::string> importStravaSnapshot(AppState& state, const std::string& path);

}  // namespace tarvolen::host::imports
