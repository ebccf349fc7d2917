/*
 * Keeps recorded activity files on disk under the data directory, one file per activity stem and
 * extension. Writes go through a "{stem}.part" file, then to the final name. Reads try the
 * extensions in a fixed order. Listing maps each file name back to an activity id, so names that
 * are not fit, gpx or tcx files are left out.
 */
#include "host/files/activity_file_store.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "host/commands/json_text_checks.h"
#include "host/data_files.h"
#include "host/files/file_stems.h"
#include "host/files/private_file.h"

namespace tarvolen::host::files {
namespace {

std::filesystem::path storedPath(const std::filesystem::path& dataDir, std::string_view stem,
                                 std::string_view extension) {
  // A stem and an extension give one fixed path in the store, so "123" and "fit" name
  // "activity-files/123.fit".
  return storeDirectory(dataDir) / (std::string(stem) + "." + std::string(extension));
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::error_code error;
  // A missing path, a directory or a failed status check all read as no file.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only a hard stream error counts as failure; an empty file gives an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace

std::filesystem::path storeDirectory(const std::filesystem::path& dataDir) { return dataDir / kActivityFilesDirName; }

std::expected<void, std::string> storeActivityFile(const std::filesystem::path& dataDir, std::string_view stem,
                                                   std::string_view extension, std::string_view content) {
  std::error_code error;
  // create_directories succeeds when the folder already exists, so only a real file-system error
  // stops the write.
  std::filesystem::create_directories(storeDirectory(dataDir), error);
  if (error) return std::unexpected(error.message());
  return writeThroughTemporary(storedPath(dataDir, stem, "part"), storedPath(dataDir, stem, extension), content);
}

bool hasStoredFile(const std::filesystem::path& dataDir, std::string_view stem, std::string_view extension) {
  std::error_code error;
  // An error while checking counts as not stored.
  return std::filesystem::exists(storedPath(dataDir, stem, extension), error);
}

std::optional<std::string> readStoredActivityFile(const std::filesystem::path& dataDir, std::string_view activityId) {
  const std::string stem = fileStem(activityId);
  // The first existing file is read and returned even if reading it fails; a later extension is
  // not tried.
  for (std::string_view extension : {"fit", "gpx", "tcx"}) {
    const auto path = storedPath(dataDir, stem, extension);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) continue;
    return readWhole(path);
  }
  return std::nullopt;
}

std::vector<std::string> storedActivityFileIds(const std::filesystem::path& dataDir) {
  std::vector<std::string> ids;
  std::error_code error;
  std::filesystem::directory_iterator entries(storeDirectory(dataDir), error);
  if (error) return ids;
  // An error while stepping stops the listing but keeps the ids already gathered.
  for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    // Names that are not valid UTF-8 are skipped.
    if (!isValidUtf8(name)) continue;
    // ".part" and ".unavailable" names give no id, so they are never listed.
    if (auto id = activityIdOfFileName(name)) ids.push_back(std::move(*id));
  }
  return ids;
}

}  // namespace tarvolen::host::files
