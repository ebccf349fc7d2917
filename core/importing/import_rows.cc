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
  if (file) out.start_local = file->startLocal;
  else if (row.start) out.start_local = decoding::wallClockText(*row.start, zoneOffsetS);
  else return std::nullopt;
  out.id = "strava:" + row.activityId;
  out.sport_type = row.sportType;
  out.name = row.name;
  out.distance_m = orElse(row.distanceM, fromFile(file, &decoding::FileSummary::distanceM));
  std::optional<double> fileMoving = file ? std::optional<double>(file->movingTimeS) : std::nullopt;
  std::optional<double> fileElapsed = file ? std::optional<double>(file->elapsedTimeS) : std::nullopt;
  out.moving_time_s = orElse(orElse(row.movingS, fileMoving), row.elapsedS);
  out.elapsed_time_s = orElse(orElse(row.elapsedS, fileElapsed), out.moving_time_s);
  out.elevation_gain_m = orElse(row.elevationGainM, fromFile(file, &decoding::FileSummary::elevationGainM));
  out.avg_speed_mps = row.avgSpeedMps;
  if (!out.avg_speed_mps && out.distance_m && out.moving_time_s && *out.moving_time_s != 0) {
    out.avg_speed_mps = *out.distance_m / *out.moving_time_s;
  }
  out.avg_cadence = orElse(row.avgCadence, fromFile(file, &decoding::FileSummary::avgCadence));
  out.relative_effort = row.relativeEffort;
  out.calories = row.calories;
  out.is_commute = row.commute;
  out.is_trainer = isTrainer(out.sport_type);
  out.avg_hr = orElse(row.avgHr, fromFile(file, &decoding::FileSummary::avgHr));
  out.max_hr = orElse(row.maxHr, fromFile(file, &decoding::FileSummary::maxHr));
  out.source = "strava-export";
  return out;
}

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
  long long metres = s.distanceM ? static_cast<long long>(numbers::roundHalfUp(*s.distanceM)) : 0;
  out.id = "file:" + compact + "-" + std::to_string(metres);
  out.start_local = s.startLocal;
  out.sport_type = s.sportType;
  out.name = activityFileName(path);
  out.distance_m = s.distanceM;
  out.moving_time_s = static_cast<double>(s.movingTimeS);
  out.elapsed_time_s = static_cast<double>(s.elapsedTimeS);
  out.elevation_gain_m = s.elevationGainM;
  out.avg_speed_mps = s.avgSpeedMps;
  out.avg_cadence = s.avgCadence;
  out.avg_hr = s.avgHr;
  out.max_hr = s.maxHr;
  out.is_commute = false;
  out.is_trainer = isTrainer(s.sportType);
  out.source = "file";
  return out;
}

}  // namespace tarvolen::importing
