#pragma once
// JSON forms of the import flow's records.
#include <expected>
#include <string>

#include "core/analysis/decoding/file_summary.h"
#include "core/importing/import_summary.h"
#include "core/importing/strava_rows.h"
#include "core/json.h"

namespace tarvolen::importing {

// StravaRow with camelCase keys; `start` as an instant text or null.
Json toJson(const StravaRow& row);
std::expected<StravaRow, std::string> stravaRowFromJson(const Json& json);

std::expected<decoding::FileSummary, std::string> fileSummaryFromJson(const Json& json);

// A host batch report: `read`, `inserted`, `updated`, `duplicates`, `files`
// (0 when left out), `errors` (texts), `totalInDb` (optional).
std::expected<ImportReport, std::string> importReportFromJson(const Json& json);
Json toJson(const ImportSummary& summary);

}  // namespace tarvolen::importing
