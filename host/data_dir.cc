/*
 * Finds the per-user data folder. A platform-specific root is chosen at compile time (Windows
 * known folder, macOS Library, otherwise XDG or ~/.local/share), and defaultDataDirectory appends
 * kAppIdentifier to it. Every failure is a text; no folder is created or checked.
 */
#include "host/data_dir.h"

#include <cstdlib>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#endif

namespace tarvolen::host {
namespace {

#ifdef _WIN32
std::expected<std::filesystem::path, std::string> userDataRoot() {
  PWSTR folder = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
  if (FAILED(hr) || folder == nullptr) {
    // The path buffer is freed on failure too; CoTaskMemFree accepts a null pointer.
    CoTaskMemFree(folder);
    return std::unexpected(std::string("the roaming application-data folder is not known"));
  }
  // The path is copied out before the buffer is freed, so `root` does not depend on it.
  std::filesystem::path root(folder);
  CoTaskMemFree(folder);
  return root;
}
#else
std::expected<std::filesystem::path, std::string> homeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME is treated the same as an unset one.
  if (home == nullptr || *home == '\0') {
    return std::unexpected(std::string("the home directory is not known (HOME is not set)"));
  }
  return std::filesystem::path(home);
}

std::expected<std::filesystem::path, std::string> userDataRoot() {
#ifdef __APPLE__
  auto home = homeDirectory();
  if (!home) return home;
  return *home / "Library" / "Application Support";
#else
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    std::filesystem::path root(xdg);
    // A relative value falls through to HOME, as if XDG_DATA_HOME were unset.
    if (root.is_absolute()) return root;
  }
  auto home = homeDirectory();
  if (!home) return home;
  return *home / ".local" / "share";
#endif
}
#endif

}  // namespace

std::expected<std::filesystem::path, std::string> defaultDataDirectory() {
  auto root = userDataRoot();
  if (!root) return root;
  return *root / kAppIdentifier;
}

}  // namespace tarvolen::host
