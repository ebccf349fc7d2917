#include "core/importing/importing_functions.h"

#include "core/importing/import_rows.h"
#include "core/importing/import_summary.h"
#include "core/importing/importing_json.h"
#include "core/records/activity.h"
#include "core/records/activity_json.h"
#include "core/records/field_reader.h"

namespace tarvolen::core {

namespace {

using records::FieldReader;

constexpr double kMaxZoneOffsetS = 18 * 3600;

std::expected<long long, std::string> zoneOffset(FieldReader& r) {
  double v = r.optionalNumber("zoneOffsetS").value_or(0);
  if (v != static_cast<double>(static_cast<long long>(v)) || v > kMaxZoneOffsetS || v < -kMaxZoneOffsetS) {
    return std::unexpected("zoneOffsetS must be whole seconds within ±18 hours");
  }
  return static_cast<long long>(v);
}

CallResult readStravaCsv(const Json& args) {
  FieldReader r(args);
  std::string csv = r.text("csv");
  if (!r.ok()) return std::unexpected(r.error());
  auto rows = importing::readStravaRows(csv);
  if (!rows) return std::unexpected(rows.error());
  Json out = Json::array();
  for (const importing::StravaRow& row : *rows) out.push_back(importing::toJson(row));
  return out;
}

CallResult stravaActivityRow(const Json& args) {
  FieldReader r(args);
  std::optional<importing::StravaRow> row = r.record("row", importing::stravaRowFromJson);
  std::optional<decoding::FileSummary> file = r.optionalRecord("file", importing::fileSummaryFromJson);
  auto offset = zoneOffset(r);
  if (!r.ok()) return std::unexpected(r.error());
  if (!offset) return std::unexpected(offset.error());
  std::optional<records::ActivityRow> built = importing::rowFromStrava(*row, file, *offset);
  return built ? records::toJson(*built) : Json(nullptr);
}

CallResult fileActivityRow(const Json& args) {
  FieldReader r(args);
  std::optional<decoding::FileSummary> summary = r.record("summary", importing::fileSummaryFromJson);
  std::string path = r.text("path");
  if (!r.ok()) return std::unexpected(r.error());
  return records::toJson(importing::rowFromFile(*summary, path));
}

CallResult importBatchSizes(const Json& args) {
  FieldReader r(args);
  std::uint32_t count = r.u32("count");
  if (!r.ok()) return std::unexpected(r.error());
  return Json(importing::importBatchSizes(count));
}

CallResult importSummary(const Json& args) {
  FieldReader r(args);
  std::vector<importing::ImportReport> reports = r.recordList("reports", importing::importReportFromJson);
  std::uint32_t skipped = r.optionalU32("skipped").value_or(0);
  if (!r.ok()) return std::unexpected(r.error());
  return importing::toJson(importing::summarizeImport(reports, skipped));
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
