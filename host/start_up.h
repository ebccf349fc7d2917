#pragma once
#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "host/app_state.h"

namespace tarvolen::host {

// The host's set-up step: creates the data directory with its parents, opens
// tarvolen.sqlite3 in it (read-write, created when missing, URI names allowed,
// no SQLite connection mutex), migrates it and builds the AppState. A relative
// directory is made absolute first. Any failure is an error text for the log;
// the caller ends start-up.
std::expected<std::unique_ptr<AppState>, std::string> startHost(const std::filesystem::path& dataDir);

}  // namespace tarvolen::host
