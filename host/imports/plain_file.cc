/*
 * Reads a whole regular file into memory within the read cap. The cap is checked once against the
 * reported size and again while reading. Each failure carries its finished text and a tooLarge
 * flag.
 */
#include "host/imports/plain_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace tarvolen::host::imports {

std::string tooLargeText(std::string_view name) { return std::string(name) + " is larger than 64 MB"; }

std::expected<std::string, files::ReadFault> readPlainFile(const std::filesystem::path& path) {
  const std::string shown = path.string();
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return std::unexpected(files::ReadFault{false, shown + ": " + error.message()});
  // Anything but a regular file is refused before it is opened.
  if (!std::filesystem::is_regular_file(status)) {
    return std::unexpected(files::ReadFault{false, shown + ": not a file"});
  }
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::unexpected(files::ReadFault{false, shown + ": " + error.message()});
  // Checks the size before reading; the loop below checks again in case the file grows.
  if (size > files::kReadCap) return std::unexpected(files::ReadFault{true, tooLargeText(shown)});

  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(files::ReadFault{false, shown + ": " + std::generic_category().message(errno)});
  std::string content;
  // The reserve uses the size seen above, which is at most the cap.
  content.reserve(static_cast<std::size_t>(size));
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto n = static_cast<std::size_t>(in.gcount());
    // `content.size()` never exceeds the cap, so the subtraction cannot wrap. A chunk that would
    // pass the cap stops the read.
    if (n > files::kReadCap - content.size()) return std::unexpected(files::ReadFault{true, tooLargeText(shown)});
    content.append(buffer, n);
  }
  // The loop ends when EOF sets failbit. Only badbit marks a real read error.
  if (in.bad()) return std::unexpected(files::ReadFault{false, shown + ": the file could not be read"});
  return content;
}

}  // namespace tarvolen::host::imports
