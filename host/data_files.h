#pragma once
// Names of the entries the host keeps in its data directory.
#include <string_view>

namespace tarvolen::host {

inline constexpr std::string_view kDatabaseFileName = "tarvolen.sqlite3";
// The Garmin personal API key (a small text file).
inline constexpr std::string_view kGarminKeyFileName = "garmin_key";
// Downloaded and imported activity files.
inline constexpr std::string_view kActivityFilesDirName = "activity-files";

}  // namespace tarvolen::host
