#pragma once
#include <expected>
#include <filesystem>
#include <string>

namespace tarvolen::host {

inline constexpr const char* kAppIdentifier = "app.tarvolen.desktop";

// The per-user application-data folder joined with the app identifier:
// Linux $XDG_DATA_HOME (when absolute) or ~/.local/share; Windows the roaming
// AppData known folder; macOS ~/Library/Application Support. Nothing is created.
std::expected<std::filesystem::path, std::string> defaultDataDirectory();

}  // namespace tarvolen::host
