/*
 * Loads a JSON Lines snapshot into the activity table. The file is read whole before the database
 * lock is taken. The lock is held for the rest of the import, and all valid lines are upserted in
 * one transaction. Invalid lines are counted and skipped with their line numbers; a database error
 * returns before the commit.
 */
#include "host/imports/snapshot_import.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/json.h"
#include "host/imports/snapshot_lines.h"
#include "host/store/activity_store.h"

namespace tarvolen::host::imports {
namespace {

constexpr std::size_t kMaxSnapshotErrors = 10;

std::expected<std::string, std::string> readText(const std::string& path) {
  std::error_code error;
  // A folder is refused up front with the system's "is a directory" text, rather than being handed
  // to the stream.
  if (std::filesystem::is_directory(path, error)) {
    return std::unexpected("Cannot read " + path + ": " + std::make_error_code(std::errc::is_a_directory).message());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected("Cannot read " + path + ": " + std::generic_category().message(errno));
  std::ostringstream text;
  text << in.rdbuf();
  // Only badbit marks a failed read; reaching the end of the file is not an error.
  if (in.bad()) return std::unexpected("Cannot read " + path + ": the file could not be read");
  return std::move(text).str();
}

}  // namespace

Json toJson(const SnapshotReport& report) {
  Json out = Json::object();
  out["read"] = report.read;
  out["inserted"] = report.inserted;
  out["updated"] = report.updated;
  out["invalid"] = report.invalid;
  out["errors"] = report.errors;
  // This key is snake_case, unlike the activity import report's "totalInDb".
  out["total_in_db"] = report.totalInDb;
  return out;
}

std::expected<SnapshotReport, std::string> importStravaSnapshot(AppState& state, const std::string& path) {
  auto text = readText(path);
  if (!text) return std::unexpected(text.error());

  // The lock is taken only after the file is in memory, so disk reading never holds it.
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  SnapshotReport report;
  auto transaction = Transaction::begin(**db);
  if (!transaction) return std::unexpected(transaction.error());
  for (const SnapshotLine& line : snapshotLines(*text)) {
    ++report.read;
    auto row = snapshotRowFromLine(line.text);
    // A bad line does not stop the import; the other lines are still written in the same
    // transaction.
    if (!row) {
      ++report.invalid;
      if (report.errors.size() < kMaxSnapshotErrors) {
        report.errors.push_back("line " + std::to_string(line.number) + ": " + row.error());
      }
      continue;
    }
    // Existence is checked before the upsert so that the row can be counted as updated or
    // inserted.
    auto existed = activityExists(**db, row->id);
    if (!existed) return std::unexpected(existed.error());
    if (auto written = upsertActivity(**db, *row, ActivityUpsertForm::Snapshot); !written) {
      return std::unexpected(written.error());
    }
    ++(*existed ? report.updated : report.inserted);
  }
  if (auto committed = transaction->commit(); !committed) return std::unexpected(committed.error());
  auto count = activityCount(**db);
  if (!count) return std::unexpected(count.error());
  report.totalInDb = *count;
  return report;
}

}  // namespace tarvolen::host::imports
