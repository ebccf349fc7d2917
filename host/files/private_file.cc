/*
 * Saves content so the final name only ever appears with complete data. writeWhole fills a
 * temporary file and, on POSIX, forces it to disk, then writeThroughTemporary renames it over the
 * destination. Every failure along the way removes the temporary and returns the error text,
 * leaving any earlier file at the destination untouched. writePrivateFile only chooses the
 * temporary's name.
 */
#include "host/files/private_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvolen::host::files {
namespace {

// Read straight after the failing call, because close() may change errno; that is why the callers
// below save the text before closing.
std::string errnoText() { return std::generic_category().message(errno); }

#ifdef _WIN32
std::expected<void, std::string> writeWhole(const std::filesystem::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::unexpected(path.filename().string() + ": could not be created");
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.flush();
  if (!out) return std::unexpected(path.filename().string() + ": could not be written");
  return {};
}
#else
std::expected<void, std::string> writeWhole(const std::filesystem::path& path, std::string_view content) {
  // O_TRUNC empties a leftover temporary, O_NOFOLLOW makes the open fail when the temporary's name
  // is a symbolic link, and O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::unexpected(errnoText());
  // A temporary left over with wider modes is narrowed too.
  if (::fchmod(fd, 0600) != 0) {
    const std::string error = errnoText();
    ::close(fd);
    return std::unexpected(error);
  }
  std::size_t written = 0;
  // write() may take fewer bytes than offered, so the loop resumes at the offset reached; a call
  // interrupted by a signal is retried.
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string error = errnoText();
      ::close(fd);
      return std::unexpected(error);
    }
    written += static_cast<std::size_t>(n);
  }
  // On disk before the rename, so the final name never points at lost data.
  if (::fsync(fd) != 0) {
    const std::string error = errnoText();
    ::close(fd);
    return std::unexpected(error);
  }
  if (::close(fd) != 0) return std::unexpected(errnoText());
  return {};
}
#endif

}  // namespace

std::expected<void, std::string> writeThroughTemporary(const std::filesystem::path& temporary,
                                                       const std::filesystem::path& destination,
                                                       std::string_view content) {
  if (auto written = writeWhole(temporary, content); !written) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return written;
  }
  std::error_code error;
  std::filesystem::rename(temporary, destination, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return std::unexpected(error.message());
  }
  return {};
}

std::expected<void, std::string> writePrivateFile(const std::filesystem::path& destination, std::string_view content) {
  std::filesystem::path temporary = destination;
  // The suffix is appended to the whole file name, so "a/data.json" gets "a/data.json.part" in the
  // same directory, which the rename needs.
  temporary += ".part";
  return writeThroughTemporary(temporary, destination, content);
}

}  // namespace tarvolen::host::files
