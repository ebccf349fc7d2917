/*
 * Exposes the import flow to the dispatcher as JSON-in, JSON-out functions. Each handler reads its
 * arguments through the arg helpers and returns the first argument error as the call's error text.
 * It then calls the importing code and converts the result with the matching toJson. The handlers
 * keep no state between calls.
 */
#include "core/importing/importing_functions.h"

#include "core/importing/import_rows.h"
#include "core/importing/import_summary.h"
#include "core/importing/importing_json.h"
#include "core/records/activity.h"
#include "core/records/activity_json.h"
#include "core/args/args.h"

namespace tarvolen::core {

namespace {

CallResult readStravaCsv(const Json& args) {
  auto csv = arg::text(args, "csv");
  if (!csv) return std::unexpected(csv.error());
  // A CSV that readStravaRows rejects fails the whole call; no partial list of rows is returned.
  auto rows = importing::readStravaRows(*csv);
  if (!rows) return std::unexpected(rows.error());
  Json out = Json::array();
  for (const importing::StravaRow& row : *rows) out.push_back(importing::toJson(row));
  return out;
}

CallResult stravaActivityRow(const Json& args) {
  auto row = arg::record(args, "row", importing::stravaRowFromJson);
  if (!row) return std::unexpected(row.error());
  auto file = arg::optionalRecord(args, "file", importing::fileSummaryFromJson);
  if (!file) return std::unexpected(file.error());
  auto offset = arg::zoneOffset(args, "zoneOffsetS");
  if (!offset) return std::unexpected(offset.error());
  std::optional<records::ActivityRow> built = importing::rowFromStrava(*row, *file, *offset);
  // A row without a usable start answers JSON null rather than an error, so callers check for null
  // before reading the row.
  return built ? records::toJson(*built) : Json(nullptr);
}

CallResult fileActivityRow(const Json& args) {
  auto summary = arg::record(args, "summary", importing::fileSummaryFromJson);
  if (!summary) return std::unexpected(summary.error());
  auto path = arg::text(args, "path");
  if (!path) return std::unexpected(path.error());
  return records::toJson(importing::rowFromFile(*summary, *path));
}

CallResult importBatchSizes(const Json& args) {
  auto count = arg::index(args, "count");
  if (!count) return std::unexpected(count.error());
  // The answer is a plain array of sizes: a count of 250 gives [100, 100, 50].
  return Json(importing::importBatchSizes(*count));
}

CallResult importSummary(const Json& args) {
  auto reports = arg::recordList(args, "reports", importing::importReportFromJson);
  if (!reports) return std::unexpected(reports.error());
  auto skipped = arg::optionalIndex(args, "skipped");
  if (!skipped) return std::unexpected(skipped.error());
  // A missing `skipped` counts as 0, which also leaves the "unreadable" part out of the line.
  return importing::toJson(importing::summarizeImport(*reports, skipped->value_or(0)));
}

}  // namespace

void registerImportingFunctions(FunctionTable& table) {
  table.add("readStravaCsv", readStravaCsv);
  table.add("stravaActivityRow", stravaActivityRow);
  table.add("fileActivityRow", fileActivityRow);
  table.add("importBatchSizes", importBatchSizes);
  table.add("importSummary", importSummary);
}

}  // namespace tarvolen::core
