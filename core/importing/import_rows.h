#pragma once
// Activity rows made from a Strava export's CSV rows and from single files.
#include <optional>
#include <string>
#include <string_view>

#include "core/analysis/decoding/file_summary.h"
#include "core/importing/strava_rows.h"
#include "core/records/activity.h"

namespace tarvolen::importing {

// The row of a CSV row, its figures completed from the summary of its file
// when the CSV leaves them out. The start is the file's local start, else the
// CSV's instant in the computer's zone (`zoneOffsetS`, the computer's UTC
// offset at that instant); with neither there is no row.
std::optional<records::ActivityRow> rowFromStrava(const StravaRow& row,
                                                  const std::optional<decoding::FileSummary>& file,
                                                  long long zoneOffsetS);

// The row of a single file: id "file:" + the local start without "-" and
// ":" + "-" + the whole metres; named after the file.
records::ActivityRow rowFromFile(const decoding::FileSummary& summary, std::string_view path);

// The last path component without ".fit", ".gpx" or ".tcx" (optionally
// followed by ".gz"), in any letter case.
std::string activityFileName(std::string_view path);

}  // namespace tarvolen::importing
