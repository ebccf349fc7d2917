/*
 * Turns page-prepared activity items into database rows and stored files. Parsing comes from JSON;
 * writing runs in one transaction that skips invalid rows and duplicates. Files are copied only
 * for the rows that were written, and only after the commit. A report with counts and at most ten
 * error texts goes back as JSON. The database lock is held from the first write until the final
 * count.
 */
#include "host/imports/activity_import.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/json.h"
#include "core/records/activity_json.h"
#include "core/records/field_reader.h"
#include "host/files/activity_file_store.h"
#include "host/files/file_stems.h"
#include "host/imports/activity_file_name.h"
#include "host/imports/duplicate_check.h"
#include "host/imports/import_file_reader.h"
#include "host/store/activity_store.h"

namespace tarvolen::host::imports {
namespace {

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). For example, "é" is two
  // bytes but counts as one.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// Rows from the page must name themselves, start at a full date and time
// ("YYYY-MM-DDTHH:MM:SS") and say where they come from; Garmin rows come only
// from the Garmin sync.
bool isImportableRow(const records::ActivityRow& row) {
  // "YYYY-MM-DDTHH:MM:SS" is 19 characters, so a shorter start cannot hold a full date and time.
  // Only the length is checked here, not the form.
  return !row.id.empty() && characterCount(row.startLocal) >= 19 && row.source && !row.source->empty() &&
         *row.source != "garmin";
}

struct FileToKeep {
  std::string activityId;
  std::string file;
};

void addError(ImportReport& report, std::string text) {
  // Errors past the cap are dropped, while the counters keep counting.
  if (report.errors.size() < kMaxImportErrors) report.errors.push_back(std::move(text));
}

// Writes the rows in one transaction; the files of the written rows, in order.
std::expected<std::vector<FileToKeep>, std::string> writeRows(Database& db, const std::vector<ImportItem>& items,
                                                              ImportReport& report) {
  std::vector<FileToKeep> files;
  auto transaction = Transaction::begin(db);
  if (!transaction) return std::unexpected(transaction.error());
  for (const ImportItem& item : items) {
    const records::ActivityRow& row = item.row;
    if (!isImportableRow(row)) {
      addError(report, row.id + ": invalid row");
      continue;
    }
    // The duplicate test comes first, so a row already covered by another activity is neither
    // inserted nor updated.
    auto duplicate = isRecordedAlready(db, row);
    if (!duplicate) return std::unexpected(duplicate.error());
    if (*duplicate) {
      ++report.duplicates;
      continue;
    }
    // Existence is checked before the upsert, because afterwards the row always exists and an
    // update could not be told from an insert.
    auto existed = activityExists(db, row.id);
    if (!existed) return std::unexpected(existed.error());
    if (auto written = upsertActivity(db, row, ActivityUpsertForm::Row); !written) {
      return std::unexpected(written.error());
    }
    ++(*existed ? report.updated : report.inserted);
    // Only written rows keep a file; invalid and duplicate rows drop theirs.
    if (item.file) files.push_back({row.id, *item.file});
  }
  // Each early return before this point leaves the transaction uncommitted.
  if (auto committed = transaction->commit(); !committed) return std::unexpected(committed.error());
  return files;
}

}  // namespace

std::expected<ImportItem, std::string> importItemFromJson(const Json& json) {
  records::FieldReader reader(json);
  ImportItem item;
  // If the record fails to read, `item.row` keeps its default. `finish` then decides between the
  // item and the reader's error.
  if (auto row = reader.record("row", records::activityRowFromJson)) item.row = std::move(*row);
  item.file = reader.optionalText("file");
  return reader.finish(std::move(item));
}

Json toJson(const ImportReport& report) {
  Json out = Json::object();
  out["read"] = report.read;
  out["inserted"] = report.inserted;
  out["updated"] = report.updated;
  out["duplicates"] = report.duplicates;
  out["files"] = report.files;
  out["errors"] = report.errors;
  // This key is camelCase; the snapshot report spells it "total_in_db".
  out["totalInDb"] = report.totalInDb;
  return out;
}

std::expected<ImportReport, std::string> importActivityItems(AppState& state, const std::optional<std::string>& archive,
                                                             const std::vector<ImportItem>& items) {
  // The lock is held through the file copies and the final count, not only the transaction.
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  ImportReport report;
  report.read = static_cast<std::int64_t>(items.size());
  auto files = writeRows(**db, items, report);
  if (!files) return std::unexpected(files.error());

  // After the commit: the rows stand even when a file cannot be kept.
  if (!files->empty()) {
    std::error_code error;
    std::filesystem::create_directories(files::storeDirectory(state.dataDir), error);
    if (error) return std::unexpected(error.message());
    // One reader serves every file, so a ZIP export is opened once, or taken from the shared
    // cache.
    const ImportFileReader reader(archive, &state.importZips);
    for (const FileToKeep& keep : *files) {
      const auto type = activityFileType(keep.file);
      // A file whose name is not a FIT, GPX or TCX name is skipped without an error.
      if (!type) continue;
      auto bytes = reader.read(keep.file);
      if (!bytes) {
        addError(report, bytes.error());
        continue;
      }
      // Kept decompressed, under the type of the file inside a ".gz".
      if (auto stored = files::storeActivityFile(state.dataDir, files::fileStem(keep.activityId), *type, *bytes);
          !stored) {
        addError(report, keep.file + ": " + stored.error());
        continue;
      }
      ++report.files;
    }
  }
  auto count = activityCount(**db);
  if (!count) return std::unexpected(count.error());
  report.totalInDb = *count;
  return report;
}

}  // namespace tarvolen::host::imports
