#pragma once
// Names of activity files in an export or on disk: a name whose lower-case
// form ends in ".fit", ".gpx" or ".tcx", optionally followed by ".gz".
#include <optional>
#include <string_view>

namespace tarvolen::host::imports {

// "fit", "gpx" or "tcx" for an activity file name (Track.FIT.GZ gives "fit");
// empty for any other name.
std::optional<std::string_view> activityFileType(std::string_view name);

inline bool isActivityFileName(std::string_view name) { return activityFileType(name).has_value(); }

// True when the lower-case name ends in ".gz".
bool isGzipName(std::string_view name);

}  // namespace tarvolen::host::imports
