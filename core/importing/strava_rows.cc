/*
 * Turns the text of an activities.csv export into StravaRow records. readStravaRows parses the
 * CSV, indexes the header through Columns, checks for the three required columns and then fills
 * one record per data row. It reads every cell through Columns, so repeated or missing columns and
 * short rows give empty views instead of errors. numberCell and trueCell turn those views into
 * optional numbers and flags.
 */
#include "core/importing/strava_rows.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/analysis/decoding/text_scan.h"
#include "core/importing/activity_date.h"
#include "core/importing/csv_reader.h"

namespace tarvolen::importing {

namespace {

using decoding::trimBlanks;

// Returned only when the header lacks one of the three columns; a file with no rows at all
// succeeds with an empty list.
constexpr const char* kNotAnExport =
    "activities.csv doesn't look like a Strava export (no Activity ID / Activity Date / Activity Type columns)";

// Lower-cases ASCII only, so "Activity ID" becomes "activity id"; every other byte, UTF-8
// included, passes through unchanged.
std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Column positions by lower-cased, trimmed header name, left to right.
class Columns {
 public:
  // A repeated header name keeps all its positions in ascending order, which first, last and the
  // loops rely on: "Distance" at 6 and at 18 gives "distance" -> [6, 18].
  explicit Columns(const std::vector<std::string>& header) {
    for (std::size_t i = 0; i < header.size(); ++i) positions_[lowered(trimBlanks(header[i]))].push_back(i);
  }
  bool has(const std::string& name) const { return positions_.contains(name); }
  std::size_t count(const std::string& name) const {
    auto it = positions_.find(name);
    return it == positions_.end() ? 0 : it->second.size();
  }
  // The leftmost column of that name ("" when missing or short row).
  std::string_view first(const std::vector<std::string>& row, const std::string& name) const {
    const std::vector<std::size_t>* p = find(name);
    return p ? cell(row, p->front()) : std::string_view();
  }
  std::string_view last(const std::vector<std::string>& row, const std::string& name) const {
    const std::vector<std::size_t>* p = find(name);
    return p ? cell(row, p->back()) : std::string_view();
  }
  std::string_view firstNonBlank(const std::vector<std::string>& row, const std::string& name) const {
    const std::vector<std::size_t>* p = find(name);
    if (!p) return {};
    for (std::size_t i : *p) {
      if (!trimBlanks(cell(row, i)).empty()) return cell(row, i);
    }
    return {};
  }
  bool anyTrue(const std::vector<std::string>& row, const std::string& name) const {
    const std::vector<std::size_t>* p = find(name);
    if (!p) return false;
    for (std::size_t i : *p) {
      if (trueCell(cell(row, i))) return true;
    }
    return false;
  }

 private:
  const std::vector<std::size_t>* find(const std::string& name) const {
    auto it = positions_.find(name);
    return it == positions_.end() ? nullptr : &it->second;
  }
  // A row shorter than the header gives an empty view here, so short rows read as blank cells.
  static std::string_view cell(const std::vector<std::string>& row, std::size_t i) {
    return i < row.size() ? std::string_view(row[i]) : std::string_view();
  }
  std::map<std::string, std::vector<std::size_t>> positions_;
};

}  // namespace

std::optional<double> numberCell(std::string_view cell) {
  std::string cleaned;
  for (char c : trimBlanks(cell)) {
    if (c != ',') cleaned += c;
  }
  // Empty after trimming and comma removal, or longer than 64 characters, gives no number;
  // "1,234.5" becomes "1234.5" and reads as 1234.5.
  if (cleaned.empty() || cleaned.size() > 64) return std::nullopt;
  // Plain decimal numbers only: strtod alone would also take hex and "inf".
  for (char c : cleaned) {
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!ok) return std::nullopt;
  }
  char* end = nullptr;
  double v = std::strtod(cleaned.c_str(), &end);
  // The whole cleaned text must be consumed: "1.2.3" stops at the second dot and "-" alone
  // consumes nothing, so both fail; "1e999" parses to infinity and fails isfinite.
  if (end != cleaned.c_str() + cleaned.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "TRUE " and "Yes" count as true; "2", "y" and an empty cell do not.
bool trueCell(std::string_view cell) {
  std::string v = lowered(trimBlanks(cell));
  return v == "true" || v == "1" || v == "1.0" || v == "yes";
}

std::expected<std::vector<StravaRow>, std::string> readStravaRows(std::string_view csv) {
  std::vector<CsvRow> rows = parseCsv(csv);
  std::vector<StravaRow> out;
  if (rows.empty()) return out;
  Columns columns(rows.front());
  if (!columns.has("activity id") || !columns.has("activity date") || !columns.has("activity type")) {
    return std::unexpected(kNotAnExport);
  }
  // Distance is read only when two or more columns are named "distance", and then from the
  // rightmost; with a single such column distanceM stays empty.
  const bool hasDistance = columns.count("distance") >= 2;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    StravaRow s;
    s.activityId = std::string(trimBlanks(columns.first(row, "activity id")));
    // Rows with a blank id are dropped without any report.
    if (s.activityId.empty()) continue;
    s.start = parseActivityDate(columns.first(row, "activity date"));
    s.name = std::string(trimBlanks(columns.first(row, "activity name")));
    if (s.name.empty()) s.name = "Activity";
    // Removes white space and hyphens anywhere in the type, so "Trail Run" becomes "TrailRun".
    for (char c : columns.first(row, "activity type")) {
      if (!isSpace(c) && c != '-') s.sportType += c;
    }
    if (s.sportType.empty()) s.sportType = "Workout";
    s.elapsedS = numberCell(columns.first(row, "elapsed time"));
    s.movingS = numberCell(columns.first(row, "moving time"));
    if (hasDistance) s.distanceM = numberCell(columns.last(row, "distance"));
    s.elevationGainM = numberCell(columns.first(row, "elevation gain"));
    s.avgHr = numberCell(columns.first(row, "average heart rate"));
    // Max heart rate and relative effort take the first non-blank of their repeated columns; most
    // other numbers read only the leftmost one.
    s.maxHr = numberCell(columns.firstNonBlank(row, "max heart rate"));
    s.avgSpeedMps = numberCell(columns.first(row, "average speed"));
    s.avgCadence = numberCell(columns.first(row, "average cadence"));
    s.calories = numberCell(columns.first(row, "calories"));
    s.relativeEffort = numberCell(columns.firstNonBlank(row, "relative effort"));
    s.commute = columns.anyTrue(row, "commute");
    std::string_view filename = trimBlanks(columns.first(row, "filename"));
    // A blank cell leaves filename empty rather than holding an empty string.
    if (!filename.empty()) s.filename = std::string(filename);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace tarvolen::importing
