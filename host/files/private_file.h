#pragma once
// Writing a file so that no reader ever sees it half written: the content goes
// to a temporary first, which is flushed to disk and then renamed over the
// final name. A crash before the rename leaves only the temporary.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvolen::host::files {

// Writes `content` to `temporary`, then renames it to `destination` (replacing
// a file there). Both must be in the same directory. The file is created
// private to the user (0600 where files have modes). Fails with the file
// error's text; a failed write removes the temporary.
std::expected<void, std::string> writeThroughTemporary(const std::filesystem::path& temporary,
                                                       const std::filesystem::path& destination,
                                                       std::string_view content);

// The same with the temporary named `destination` + ".part".
std::expected<void, std::string> writePrivateFile(const std::filesystem::path& destination, std::string_view content);

}  // namespace tarvolen::host::files
