#include "host/start_up.h"

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "host/commands/command_runner.h"
#include "host/data_files.h"
#include "host/db/migrations.h"

namespace tarvolen::host {

namespace {

// Creates one directory that only its owner may enter (0700 on systems with
// modes); sets `error` when no directory is there afterwards. An existing
// directory is left as it is.
void createPrivateDirectory(const std::filesystem::path& directory, std::error_code& error) {
#ifdef _WIN32
  std::filesystem::create_directory(directory, error);
#else
  if (::mkdir(directory.c_str(), 0700) == 0) return;
  error = std::error_code(errno, std::generic_category());
  if (error == std::errc::file_exists && std::filesystem::is_directory(directory)) error.clear();
#endif
}

// Creates the database file empty and readable by its owner only (0600 on
// systems with modes) when it does not exist, so SQLite opens it with those
// modes instead of the process's defaults; its journals take the same modes.
// An existing file is left as it is.
void createPrivateFile(const std::filesystem::path& file) {
#ifndef _WIN32
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  // Any failure (the file exists, the folder is not writable) is left to the
  // open that follows, which reports it in SQLite's words.
#else
  (void)file;
#endif
}

}  // namespace

std::expected<std::filesystem::path, std::string> prepareDataDirectory(const std::filesystem::path& dataDir) {
  std::error_code error;
  // Absolute, so that the database name can never read as a "file:" URI.
  std::filesystem::path directory = std::filesystem::absolute(dataDir, error);
  if (error) return std::unexpected("the data directory " + dataDir.string() + " cannot be used: " + error.message());
  directory = directory.lexically_normal();
  if (!directory.has_filename()) directory = directory.parent_path();

  // Parents are ordinary folders (the user's application-data folder); only
  // the data directory itself is private.
  std::filesystem::create_directories(directory.parent_path(), error);
  if (!error) createPrivateDirectory(directory, error);
  if (error) {
    return std::unexpected("the data directory " + directory.string() + " could not be created: " + error.message());
  }
  if (!std::filesystem::is_directory(directory, error)) {
    return std::unexpected("the data directory " + directory.string() + " is not a directory");
  }
  return directory;
}

std::expected<std::unique_ptr<AppState>, std::string> startHost(const std::filesystem::path& dataDir) {
  prepareCommands();
  auto directory = prepareDataDirectory(dataDir);
  if (!directory) return std::unexpected(directory.error());

  const auto file = *directory / kDatabaseFileName;
  createPrivateFile(file);
  auto db = Database::open(file);
  if (!db) return std::unexpected("the database " + file.string() + " could not be opened: " + db.error());
  if (auto migrated = runMigrations(*db); !migrated) {
    return std::unexpected("the database " + file.string() + " could not be migrated: " + migrated.error());
  }
  return std::make_unique<AppState>(std::move(*directory), std::move(*db));
}

}  // namespace tarvolen::host
