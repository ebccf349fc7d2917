#pragma once
// What one import flow reports: the batch reports of the host added up, the
// rows or files that could not be read, and the one-line summary shown.
#include <optional>
#include <string>
#include <vector>

namespace tarvolen::importing {

// Items sent per import call.
inline constexpr std::size_t kImportBatchSize = 100;

// The sizes of the batches for `count` items: 250 -> 100, 100, 50.
std::vector<std::size_t> importBatchSizes(std::size_t count);

// One batch report of the host.
struct ImportReport {
  double read = 0;
  double inserted = 0;
  double updated = 0;
  double duplicates = 0;
  double files = 0;
  std::vector<std::string> errors;
  std::optional<double> totalInDb;
};

struct ImportSummary {
  ImportReport totals;  // errors: the batches' lists joined, the first 10 kept; totalInDb: the last batch's
  double skipped = 0;
  std::string line;
};

// "{read} activities read: {inserted} new, {updated} updated[, {duplicates}
// already there (e.g. from Garmin)][, {skipped} unreadable]; {files} activity
// files kept for analysis. {totalInDb} activities in total.[ Some files
// couldn't be read ({first error}[, …]).]" The total sentence is left out
// when no batch was sent (no report carries the total then).
ImportSummary summarizeImport(const std::vector<ImportReport>& reports, double skipped);

}  // namespace tarvolen::importing
