/*
 * Reads, writes and deletes the Garmin key file in the data directory, falling back to a legacy
 * file under HOME. loadKey prefers the key file and copies a legacy key into it through saveKey,
 * so later loads find it there. Every read trims blanks and treats a file with nothing else in it
 * as no key.
 */
#include "host/garmin/key_store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/data_files.h"
#include "host/files/private_file.h"
#include "host/garmin/secret_text.h"

namespace tarvolen::host::garmin {
namespace {

std::optional<std::string> readTrimmed(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unopenable file reads as no key.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Only a stream error fails the read; reaching end of file is expected after reading the whole
  // buffer.
  if (in.bad()) return std::nullopt;
  std::string key(trimBlank(text.str()));
  if (key.empty()) return std::nullopt;
  return key;
}

}  // namespace

std::string_view keySourceText(KeySource source) {
  // Any source other than KeyFile is reported as imported from the legacy directory.
  return source == KeySource::KeyFile ? "settings" : "imported from ~/.config/tarvolen";
}

std::optional<StoredKey> loadKey(const std::filesystem::path& dataDir,
                                 const std::optional<std::filesystem::path>& home) {
  // A key file holding only blanks falls through to the legacy file.
  if (auto key = readTrimmed(dataDir / kGarminKeyFileName)) return StoredKey{std::move(*key), KeySource::KeyFile};
  if (!home) return std::nullopt;
  auto legacy = readTrimmed(*home / ".config" / "tarvolen" / "garmin_token");
  if (!legacy) return std::nullopt;
  (void)saveKey(dataDir, *legacy);
  return StoredKey{std::move(*legacy), KeySource::Legacy};
}

std::optional<std::filesystem::path> legacyKeyHome() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset.
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home);
}

std::expected<void, std::string> saveKey(const std::filesystem::path& dataDir, std::string_view key) {
  std::error_code error;
  // An existing directory is not an error here.
  std::filesystem::create_directories(dataDir, error);
  if (error) return std::unexpected(error.message());
  // Trimmed again here, so a caller passing blanks around the key still stores only the bare key.
  return files::writePrivateFile(dataDir / kGarminKeyFileName, trimBlank(key));
}

std::expected<void, std::string> removeKey(const std::filesystem::path& dataDir) {
  std::error_code error;
  // A missing file makes remove return false without setting the error code, so it counts as
  // success.
  std::filesystem::remove(dataDir / kGarminKeyFileName, error);
  if (error) return std::unexpected(error.message());
  return {};
}

}  // namespace tarvolen::host::garmin
