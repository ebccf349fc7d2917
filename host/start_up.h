#pragma once
#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "host/app_state.h"

namespace tarvolen::host {

// Makes `dataDir` absolute and creates it with any missing parents. The data
// directory itself, when created now, is private to the user (0700 on systems
// with modes); an existing one keeps its modes. Answers the absolute path, or
// an error text for the log.
std::expected<std::filesystem::path, std::string> prepareDataDirectory(const std::filesystem::path& dataDir);

// The host's set-up step: prepares the data directory as above, opens
// tarvolen.sqlite3 in it (read-write, created when missing, URI names allowed,
// no SQLite connection mutex; a new file is private to the user, 0600), migrates
// it and builds the AppState. Any failure is an error text for the log;
// the caller ends start-up.
std::expected<std::unique_ptr<AppState>, std::string> startHost(const std::filesystem::path& dataDir);

}  // namespace tarvolen::host
