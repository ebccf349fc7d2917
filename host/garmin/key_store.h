#pragma once
// The Garmin personal API key, kept in its own file `garmin_key` in the data
// directory: trimmed, nothing else in it, private to the user (0600 where
// files have modes). It never goes into the database, the settings or a log.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host::garmin {

enum class KeySource {
  // The key file in the data directory.
  KeyFile,
  // Copied just now from the legacy file under the home directory.
  Legacy,
};

struct StoredKey {
  std::string key;
  KeySource source;
};

// The text `garmin_status` reports for a key's source.
std::string_view keySourceText(KeySource source);

// The key file's trimmed content when it is not empty; otherwise, when `home`
// is given, the legacy file ".config/tarvolen/garmin_token" under it, which is
// then copied into the key file (a failed copy is ignored). Empty without a key.
std::optional<StoredKey> loadKey(const std::filesystem::path& dataDir,
                                 const std::optional<std::filesystem::path>& home);

// The home directory from HOME, for the legacy key; empty when HOME is unset.
std::optional<std::filesystem::path> legacyKeyHome();

// Writes the trimmed key (no line end) through a private ".part" file renamed
// over the key file, creating the data directory when missing. Fails with the
// file error's text.
std::expected<void, std::string> saveKey(const std::filesystem::path& dataDir, std::string_view key);

// Deletes the key file; a missing file is not an error.
std::expected<void, std::string> removeKey(const std::filesystem::path& dataDir);

}  // namespace tarvolen::host::garmin
