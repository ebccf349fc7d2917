/*
 * Recognises activity file names by extension, comparing without regard to ASCII case and allowing
 * a trailing ".gz" that is removed before the type is checked.
 */
#include "host/imports/activity_file_name.h"

namespace tarvolen::host::imports {
namespace {

bool endsWithNoCase(std::string_view name, std::string_view lowerSuffix) {
  if (name.size() < lowerSuffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - lowerSuffix.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // Only A–Z are folded. Other bytes, including UTF-8, must match exactly.
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != lowerSuffix[i]) return false;
  }
  return true;
}

}  // namespace

bool isGzipName(std::string_view name) { return endsWithNoCase(name, ".gz"); }

std::optional<std::string_view> activityFileType(std::string_view name) {
  // "Track.FIT.GZ" becomes "Track.FIT" here, so the check below sees the type of the compressed
  // file.
  if (isGzipName(name)) name.remove_suffix(3);
  for (std::string_view type : {"fit", "gpx", "tcx"}) {
    // The dot must sit exactly four characters from the end, so "ride.fit" matches and "profit"
    // does not.
    if (name.size() >= 4 && name[name.size() - 4] == '.' && endsWithNoCase(name, type)) return type;
  }
  return std::nullopt;
}

}  // namespace tarvolen::host::imports
