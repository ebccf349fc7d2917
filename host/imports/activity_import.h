#pragma once
// Writing activity rows prepared by the page (from a Strava export or single
// files) with duplicate detection, and keeping their activity files.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/json_fwd.h"
#include "core/records/activity.h"
#include "host/app_state.h"

namespace tarvolen::host::imports {

struct ImportItem {
  records::ActivityRow row;
  // The export entry name, or the path of a single file; empty when none.
  std::optional<std::string> file;
};

// {"row": ActivityRow, "file": text or null or absent}.
std::expected<ImportItem, std::string> importItemFromJson(const Json& json);

struct ImportReport {
  std::int64_t read = 0;
  std::int64_t inserted = 0;
  std::int64_t updated = 0;
  std::int64_t duplicates = 0;
  std::int64_t files = 0;
  std::vector<std::string> errors;  // at most kMaxImportErrors
  std::int64_t totalInDb = 0;
};

inline constexpr std::size_t kMaxImportErrors = 10;

Json toJson(const ImportReport& report);

// Under the database lock: writes the valid, new-to-us rows in one
// transaction, then stores their files (read from `archive` as
// read_import_file does) in the activity file store. An invalid row
// ("{id}: invalid row") or a file that cannot be read or stored is reported in
// `errors`; a database failure rolls every row back and fails; a store folder
// that cannot be created fails after the rows are committed.
std::expected<ImportReport, std::string> importActivityItems(AppState& state, const std::optional<std::string>& archive,
                                                             const std::vector<ImportItem>& items);

}  // namespace tarvolen::host::imports
