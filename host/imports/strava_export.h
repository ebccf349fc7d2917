#pragma once
// Listing a Strava bulk export: its activities.csv and the names of the
// activity files in it.
#include <expected>
#include <string>
#include <vector>

namespace tarvolen::host::imports {

struct StravaExport {
  std::string csv;
  // Entry names in archive or directory order ("activities/123.fit.gz").
  std::vector<std::string> files;
};

// `path` is a file with the extension "zip" (any case) or the folder the
// export unpacks to. Fails with one of the user texts:
//   "not a zip file: {error}", "This zip has no activities.csv: is it a Strava export?",
//   "This folder has no activities.csv: is it a Strava export?",
//   "Pick the Strava export zip or its unzipped folder.", "{name} is larger than 64 MB",
// or the file or archive error's own text.
std::expected<StravaExport, std::string> readStravaExport(const std::string& path);

}  // namespace tarvolen::host::imports
