/*
 * Converts the import types to and from JSON objects. The readers go through records::FieldReader:
 * fields are read in turn, r.fail records a problem, and r.finish gives either the value or the
 * error. Empty optional figures are written as null, so every key is present in the written
 * objects.
 */
#include "core/importing/importing_json.h"

#include <cmath>

#include "core/analysis/decoding/date_time_text.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::importing {

using records::FieldReader;
using records::nullable;

Json toJson(const StravaRow& r) {
  Json j = Json::object();
  j["activityId"] = r.activityId;
  // The start goes out as text from instantText, or as null when the row has none.
  j["start"] = r.start ? Json(decoding::instantText(*r.start)) : Json(nullptr);
  j["name"] = r.name;
  j["sportType"] = r.sportType;
  j["elapsedS"] = nullable(r.elapsedS);
  j["movingS"] = nullable(r.movingS);
  j["distanceM"] = nullable(r.distanceM);
  j["elevationGainM"] = nullable(r.elevationGainM);
  j["avgHr"] = nullable(r.avgHr);
  j["maxHr"] = nullable(r.maxHr);
  j["avgSpeedMps"] = nullable(r.avgSpeedMps);
  j["avgCadence"] = nullable(r.avgCadence);
  j["calories"] = nullable(r.calories);
  j["relativeEffort"] = nullable(r.relativeEffort);
  j["commute"] = r.commute;
  j["filename"] = nullable(r.filename);
  return j;
}

std::expected<StravaRow, std::string> stravaRowFromJson(const Json& json) {
  FieldReader r(json);
  StravaRow s;
  s.activityId = r.text("activityId");
  std::optional<std::string> start = r.optionalText("start");
  s.name = r.text("name");
  s.sportType = r.text("sportType");
  s.elapsedS = r.optionalNumber("elapsedS");
  s.movingS = r.optionalNumber("movingS");
  s.distanceM = r.optionalNumber("distanceM");
  s.elevationGainM = r.optionalNumber("elevationGainM");
  s.avgHr = r.optionalNumber("avgHr");
  s.maxHr = r.optionalNumber("maxHr");
  s.avgSpeedMps = r.optionalNumber("avgSpeedMps");
  s.avgCadence = r.optionalNumber("avgCadence");
  s.calories = r.optionalNumber("calories");
  s.relativeEffort = r.optionalNumber("relativeEffort");
  // A missing commute flag reads as false.
  s.commute = r.optionalBoolean("commute").value_or(false);
  s.filename = r.optionalText("filename");
  // The start text is parsed only when every earlier read succeeded, so the first field error is
  // the one reported. An unreadable start then fails the record instead of leaving start empty.
  if (r.ok() && start) {
    s.start = decoding::parseDateTime(*start);
    if (!s.start) r.fail("invalid field `start`: expected a date-time text");
  }
  return r.finish(std::move(s));
}

std::expected<decoding::FileSummary, std::string> fileSummaryFromJson(const Json& json) {
  FieldReader r(json);
  decoding::FileSummary s;
  s.startLocal = r.text("startLocal");
  s.sportType = r.text("sportType");
  s.distanceM = r.optionalNumber("distanceM");
  double moving = r.number("movingTimeS");
  double elapsed = r.number("elapsedTimeS");
  s.elevationGainM = r.optionalNumber("elevationGainM");
  s.avgHr = r.optionalNumber("avgHr");
  s.maxHr = r.optionalNumber("maxHr");
  s.avgCadence = r.optionalNumber("avgCadence");
  s.avgSpeedMps = r.optionalNumber("avgSpeedMps");
  // Both times must be whole numbers no larger in size than 9007199254740992 before the casts
  // below turn them into long long seconds; 90.5 fails. The r.ok() guard keeps only the first
  // problem.
  for (double v : {moving, elapsed}) {
    if (r.ok() && (std::floor(v) != v || std::fabs(v) > 9007199254740992.0)) r.fail("times must be whole seconds");
  }
  s.movingTimeS = static_cast<long long>(moving);
  s.elapsedTimeS = static_cast<long long>(elapsed);
  return r.finish(std::move(s));
}

std::expected<ImportReport, std::string> importReportFromJson(const Json& json) {
  FieldReader r(json);
  ImportReport report;
  // Counts the host leaves out read as 0 and missing errors as an empty list. A missing totalInDb
  // stays empty, which keeps the total sentence out of the line when it comes from the last
  // report.
  report.read = r.optionalNumber("read").value_or(0);
  report.inserted = r.optionalNumber("inserted").value_or(0);
  report.updated = r.optionalNumber("updated").value_or(0);
  report.duplicates = r.optionalNumber("duplicates").value_or(0);
  report.files = r.optionalNumber("files").value_or(0);
  report.errors = r.optionalTextList("errors").value_or(std::vector<std::string>{});
  report.totalInDb = r.optionalNumber("totalInDb");
  return r.finish(std::move(report));
}

// The totals are flattened to the top level beside skipped and line, with totalInDb as null when
// no batch reported it.
Json toJson(const ImportSummary& s) {
  Json j = Json::object();
  j["read"] = s.totals.read;
  j["inserted"] = s.totals.inserted;
  j["updated"] = s.totals.updated;
  j["duplicates"] = s.totals.duplicates;
  j["files"] = s.totals.files;
  j["errors"] = s.totals.errors;
  j["totalInDb"] = nullable(s.totals.totalInDb);
  j["skipped"] = s.skipped;
  j["line"] = s.line;
  return j;
}

}  // namespace tarvolen::importing
