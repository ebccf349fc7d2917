/*
 * Adds up the host's batch reports into one total and writes the one-line summary.
 * importBatchSizes splits a count into chunks of at most kImportBatchSize.
 */
#include "core/importing/import_summary.h"

#include <algorithm>

#include "core/numbers/rounding.h"

namespace tarvolen::importing {

namespace {
constexpr std::size_t kMaxErrors = 10;
}  // namespace

std::vector<std::size_t> importBatchSizes(std::size_t count) {
  std::vector<std::size_t> sizes;
  // Each step takes off the batch just listed; a count of 0 gives no batches.
  for (std::size_t left = count; left > 0; left -= std::min(left, kImportBatchSize)) {
    sizes.push_back(std::min(left, kImportBatchSize));
  }
  return sizes;
}

ImportSummary summarizeImport(const std::vector<ImportReport>& reports, double skipped) {
  ImportSummary out;
  out.skipped = skipped;
  ImportReport& t = out.totals;
  for (const ImportReport& r : reports) {
    t.read += r.read;
    t.inserted += r.inserted;
    t.updated += r.updated;
    t.duplicates += r.duplicates;
    t.files += r.files;
    for (const std::string& e : r.errors) {
      // Errors are kept in batch order until ten are held; later ones are dropped, and nothing
      // counts them.
      if (t.errors.size() < kMaxErrors) t.errors.push_back(e);
    }
    // The last report's total replaces any earlier one, even when the last report carries none.
    t.totalInDb = r.totalInDb;
  }
  auto n = [](double v) { return numbers::formatShortest(v); };
  std::string line = n(t.read) + " activities read: " + n(t.inserted) + " new, " + n(t.updated) + " updated";
  if (t.duplicates != 0) line += ", " + n(t.duplicates) + " already there (e.g. from Garmin)";
  if (skipped != 0) line += ", " + n(skipped) + " unreadable";
  line += "; " + n(t.files) + " activity files kept for analysis.";
  if (t.totalInDb) line += " " + n(*t.totalInDb) + " activities in total.";
  if (!t.errors.empty()) {
    line += " Some files couldn't be read (" + t.errors.front();
    if (t.errors.size() > 1) line += ", …";
    line += ").";
  }
  out.line = std::move(line);
  return out;
}

}  // namespace tarvolen::importing
