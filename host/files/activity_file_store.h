#pragma once
// The folder "activity-files" in the data directory: recorded activity files
// named "{stem}.fit|gpx|tcx", empty "{stem}.unavailable" markers for Garmin
// activities without a file, and "{stem}.part" files being written, which are
// never listed, read or counted.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::host::files {

std::filesystem::path storeDirectory(const std::filesystem::path& dataDir);

// Stores `content` as "{stem}.{extension}" through "{stem}.part", creating the
// store when missing and replacing an existing file. Used by the Garmin fetch
// and the imports. Fails with the file error's text.
std::expected<void, std::string> storeActivityFile(const std::filesystem::path& dataDir, std::string_view stem,
                                                   std::string_view extension, std::string_view content);

// Whether "{stem}.{extension}" is in the store.
bool hasStoredFile(const std::filesystem::path& dataDir, std::string_view stem, std::string_view extension);

// The bytes of the activity's "fit", else "gpx", else "tcx" file; empty when
// none exists or reading fails.
std::optional<std::string> readStoredActivityFile(const std::filesystem::path& dataDir, std::string_view activityId);

// The ids of the store's activity files, in directory order (a missing or
// unreadable store lists nothing).
std::vector<std::string> storedActivityFileIds(const std::filesystem::path& dataDir);

}  // namespace tarvolen::host::files
