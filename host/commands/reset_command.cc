/*
 * Empties the user's stored data. All rows are deleted in one transaction; then the Garmin key
 * file and the activity-files folder are removed. The Garmin lock is taken before the database
 * lock. If any statement fails, the transaction rolls back and nothing is deleted. The files are
 * removed only after the commit, so a file error leaves the tables already empty while the files
 * remain.
 */
#include "host/commands/reset_command.h"

#include <system_error>

#include "host/data_files.h"

namespace tarvolen::host {
namespace {

// In this order, in one transaction.
constexpr std::string_view kResetStatements[] = {
    "DELETE FROM activity_metrics",
    "DELETE FROM daily_health",
    "DELETE FROM activity",
    "DELETE FROM week_edit",
    "DELETE FROM fitness_test",
    "DELETE FROM ignored_finding",
    "DELETE FROM commute_exception",
    "DELETE FROM block",
    "DELETE FROM goal",
    "DELETE FROM race",
    "UPDATE plan SET commute_km_per_week = 0",
    "DELETE FROM setting",
};

DbStatus emptyTables(Database& db) {
  // An early return below destroys `transaction`, which rolls back any deletes that have already
  // run.
  auto transaction = Transaction::begin(db);
  if (!transaction) return std::unexpected(transaction.error());
  for (std::string_view sql : kResetStatements) {
    auto statement = db.prepare(sql);
    if (!statement) return std::unexpected(statement.error());
    if (auto ran = statement->run(); !ran) return ran;
  }
  return transaction->commit();
}

}  // namespace

std::expected<void, std::string> resetAllData(AppState& state) {
  // The Garmin lock is taken first and held for the whole reset, then the database lock; a failure
  // to get either is returned as its text.
  auto garmin = state.garmin.lock();
  if (!garmin) return std::unexpected(garmin.error());
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());

  if (auto emptied = emptyTables(**db); !emptied) return emptied;

  std::error_code error;
  // remove() reports a missing file as "nothing removed", not as an error.
  std::filesystem::remove(state.dataDir / kGarminKeyFileName, error);
  if (error) return std::unexpected(error.message());

  const auto files = state.dataDir / kActivityFilesDirName;
  // symlink_status: a link in place of the folder is removed itself, never followed.
  if (std::filesystem::exists(std::filesystem::symlink_status(files, error))) {
    // Reached for a folder, a file or a symlink at that path; remove_all deletes a link itself
    // rather than what it points to.
    std::filesystem::remove_all(files, error);
    if (error) return std::unexpected(error.message());
  } else if (error && error != std::errc::no_such_file_or_directory) {
    return std::unexpected(error.message());
  }
  return {};
}

// The arguments are ignored; success answers JSON null.
CommandResult resetAllDataCommand(AppState& state, const CommandArgs&) {
  if (auto reset = resetAllData(state); !reset) return std::unexpected(reset.error());
  return Json(nullptr);
}

}  // namespace tarvolen::host
