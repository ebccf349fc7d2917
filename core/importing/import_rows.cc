/*
 * Builds activity rows for two import routes. rowFromStrava takes each figure from the CSV row
 * first and from the decoded file's summary only where the CSV cell is empty. rowFromFile copies a
 * file summary, derives an id from its start and distance, and takes a name from the path.
 */
#include "core/importing/import_rows.h"

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/text_scan.h"
#include "core/numbers/rounding.h"

namespace tarvolen::importing {

namespace {

template <class T>
std::optional<T> orElse(const std::optional<T>& first, const std::optional<T>& second) {
  return first ? first : second;
}

std::optional<double> fromFile(const std::optional<decoding::FileSummary>& file,
                               std::optional<double> decoding::FileSummary::*field) {
  return file ? (*file).*field : std::nullopt;
}

bool isTrainer(const std::string& sportType) { return sportType.starts_with("Virtual"); }

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && decoding::equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

}  // namespace

std::optional<records::ActivityRow> rowFromStrava(const StravaRow& row,
                                                  const std::optional<decoding::FileSummary>& file,
                                                  long long zoneOffsetS) {
  records::ActivityRow out;
  // The file's local start wins over the CSV instant, which is turned into wall-clock text with
  // the given offset; with neither, the CSV row gives no activity row.
  if (file) out.startLocal = file->startLocal;
  else if (row.start) out.startLocal = decoding::wallClockText(*row.start, zoneOffsetS);
  else return std::nullopt;
  out.id = "strava:" + row.activityId;
  out.sportType = row.sportType;
  out.name = row.name;
  out.distanceM = orElse(row.distanceM, fromFile(file, &decoding::FileSummary::distanceM));
  std::optional<double> fileMoving = file ? std::optional<double>(file->movingTimeS) : std::nullopt;
  std::optional<double> fileElapsed = file ? std::optional<double>(file->elapsedTimeS) : std::nullopt;
  // Moving time falls back from the CSV to the file, then to the CSV's elapsed time. Elapsed falls
  // back to the file, then to the moving time just chosen, so when only one is known both end up
  // equal.
  out.movingTimeS = orElse(orElse(row.movingS, fileMoving), row.elapsedS);
  out.elapsedTimeS = orElse(orElse(row.elapsedS, fileElapsed), out.movingTimeS);
  out.elevationGainM = orElse(row.elevationGainM, fromFile(file, &decoding::FileSummary::elevationGainM));
  out.avgSpeedMps = row.avgSpeedMps;
  // Speed is derived only when the CSV gives none: 10000 m over 2500 s gives 4 m/s. A zero moving
  // time leaves it empty, and the file's own average speed is not used on this route.
  if (!out.avgSpeedMps && out.distanceM && out.movingTimeS && *out.movingTimeS != 0) {
    out.avgSpeedMps = *out.distanceM / *out.movingTimeS;
  }
  out.avgCadence = orElse(row.avgCadence, fromFile(file, &decoding::FileSummary::avgCadence));
  out.relativeEffort = row.relativeEffort;
  out.calories = row.calories;
  out.isCommute = row.commute;
  out.isTrainer = isTrainer(out.sportType);
  out.avgHr = orElse(row.avgHr, fromFile(file, &decoding::FileSummary::avgHr));
  out.maxHr = orElse(row.maxHr, fromFile(file, &decoding::FileSummary::maxHr));
  out.source = "strava-export";
  return out;
}

// "runs\Morning Run.FIT.gz" gives "Morning Run". A name ending in ".gz" but in none of the three
// extensions keeps its ".gz", because the whole name is returned.
std::string activityFileName(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string_view stem = name;
  if (endsWithNoCase(stem, ".gz")) stem.remove_suffix(3);
  for (std::string_view ext : {".fit", ".gpx", ".tcx"}) {
    if (endsWithNoCase(stem, ext)) return std::string(stem.substr(0, stem.size() - ext.size()));
  }
  return std::string(name);
}

records::ActivityRow rowFromFile(const decoding::FileSummary& s, std::string_view path) {
  records::ActivityRow out;
  std::string compact;
  for (char c : s.startLocal) {
    if (c != '-' && c != ':') compact += c;
  }
  // A start of "2025-03-04T19:15:00" with 10000.4 m gives "file:20250304T191500-10000". A missing
  // distance counts as 0 m, so distance-less files starting in the same second share an id.
  long long metres = s.distanceM ? static_cast<long long>(numbers::roundHalfUp(*s.distanceM)) : 0;
  out.id = "file:" + compact + "-" + std::to_string(metres);
  out.startLocal = s.startLocal;
  out.sportType = s.sportType;
  out.name = activityFileName(path);
  out.distanceM = s.distanceM;
  out.movingTimeS = static_cast<double>(s.movingTimeS);
  out.elapsedTimeS = static_cast<double>(s.elapsedTimeS);
  out.elevationGainM = s.elevationGainM;
  out.avgSpeedMps = s.avgSpeedMps;
  out.avgCadence = s.avgCadence;
  out.avgHr = s.avgHr;
  out.maxHr = s.maxHr;
  out.isCommute = false;
  out.isTrainer = isTrainer(s.sportType);
  out.source = "file";
  return out;
}

}  // namespace tarvolen::importing
