/*
 * Converts between activity ids and the file names used in the store. fileStem strips a "garmin:"
 * prefix and turns every character outside letters, digits, "_" and "-" into "-".
 * activityIdOfFileName reverses this for fit, gpx and tcx names: an all-digit stem becomes a
 * Garmin id, and otherwise the first dash becomes the colon.
 */
#include "host/files/file_stems.h"

#include <algorithm>

namespace tarvolen::host::files {
namespace {

constexpr std::string_view kGarminPrefix = "garmin:";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isStemChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_' || c == '-';
}

std::string safeStem(std::string_view text) {
  std::string stem(text);
  for (char& c : stem) {
    // A "/" or "." becomes "-", so "a/../b" gives "a----b", which stays a single name inside the
    // store.
    if (!isStemChar(c)) c = '-';
  }
  return stem;
}

}  // namespace

std::string fileStem(std::string_view activityId) {
  if (activityId.starts_with(kGarminPrefix)) return safeStem(activityId.substr(kGarminPrefix.size()));
  return safeStem(activityId);
}

std::optional<std::string> activityIdOfFileName(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = fileName.substr(dot + 1);
  if (extension != "fit" && extension != "gpx" && extension != "tcx") return std::nullopt;
  const std::string_view stem = fileName.substr(0, dot);
  // An all-digit stem such as "123" in "123.fit" gives "garmin:123".
  if (!stem.empty() && std::all_of(stem.begin(), stem.end(), isDigit)) return std::string(kGarminPrefix) + std::string(stem);
  // Splitting at the first dash turns "strava-123.fit" into "strava:123"; a stem with no dash and
  // not all digits gives no id.
  const auto dash = stem.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  return std::string(stem.substr(0, dash)) + ":" + std::string(stem.substr(dash + 1));
}

}  // namespace tarvolen::host::files
