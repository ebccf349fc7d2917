#pragma once
// The one shared state every command receives.
#include <filesystem>
#include <variant>

#include "host/db/database.h"
#include "host/files/zip_archive_cache.h"
#include "host/poisoning_mutex.h"

namespace tarvolen::host {

// The database lock owns the single open connection: every database access
// happens while holding it.
using DatabaseLock = PoisoningMutex<Database>;
// Held for a whole Garmin sync, Garmin file fetch or data reset so that these
// never overlap. Sync and fetch use tryLock; the reset waits with lock().
// Lock order: the Garmin lock first, then the database lock, never the reverse.
using GarminLock = PoisoningMutex<std::monostate>;

struct AppState {
  AppState(std::filesystem::path dataDirectory, Database database)
      : dataDir(std::move(dataDirectory)), db(std::move(database)) {}

  // Absolute; fixed after start-up.
  const std::filesystem::path dataDir;
  DatabaseLock db;
  GarminLock garmin;
  // The export archive the imports last read from, kept open between their
  // commands (it has its own lock; no command lock is needed to use it).
  files::ZipArchiveCache importZips;
};

}  // namespace tarvolen::host
