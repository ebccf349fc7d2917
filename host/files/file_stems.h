#pragma once
// Names in the activity file store: an activity's file stem, and the activity
// id a stored file name stands for.
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host::files {

// "garmin:{n}" gives n; any other id gives the id with every character other
// than an ASCII letter, digit, "_" or "-" replaced by "-" (strava:123 gives
// strava-123). The same replacement applies to the part after "garmin:", so a
// stem can never name a path outside the store.
std::string fileStem(std::string_view activityId);

// The id of a stored activity file: "{digits}.fit|gpx|tcx" gives garmin:{digits};
// "{source}-{rest}.fit|gpx|tcx" gives {source}:{rest}; anything else, empty.
std::optional<std::string> activityIdOfFileName(std::string_view fileName);

}  // namespace tarvolen::host::files
