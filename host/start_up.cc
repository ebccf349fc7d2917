#include "host/start_up.h"

#include <system_error>

#include "host/data_files.h"
#include "host/db/migrations.h"

namespace tarvolen::host {

std::expected<std::unique_ptr<AppState>, std::string> startHost(const std::filesystem::path& dataDir) {
  std::error_code error;
  // Absolute, so that the database name can never read as a "file:" URI.
  std::filesystem::path directory = std::filesystem::absolute(dataDir, error);
  if (error) return std::unexpected("the data directory " + dataDir.string() + " cannot be used: " + error.message());
  directory = directory.lexically_normal();

  std::filesystem::create_directories(directory, error);
  if (error) {
    return std::unexpected("the data directory " + directory.string() + " could not be created: " + error.message());
  }
  if (!std::filesystem::is_directory(directory, error)) {
    return std::unexpected("the data directory " + directory.string() + " is not a directory");
  }

  const auto file = directory / kDatabaseFileName;
  auto db = Database::open(file);
  if (!db) return std::unexpected("the database " + file.string() + " could not be opened: " + db.error());
  if (auto migrated = runMigrations(*db); !migrated) {
    return std::unexpected("the database " + file.string() + " could not be migrated: " + migrated.error());
  }
  return std::make_unique<AppState>(std::move(directory), std::move(*db));
}

}  // namespace tarvolen::host
