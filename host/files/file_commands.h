#pragma once
// The activity file store's commands: garmin_files_status, garmin_fetch_files,
// read_activity_file and list_activity_file_ids.
#include <cstdint>
#include <string_view>

#include "host/commands/registry.h"
#include "host/garmin/garmin_client.h"

namespace tarvolen::host::files {

// FilesStatus: have, total, unavailable among the download candidates.
CommandResult filesStatus(AppState& state, std::string_view today);

// Downloads up to `maxAttempts` missing candidates, newest first, under the
// Garmin try-lock. The database lock is held only while the candidates are
// chosen. Answers the FetchReport.
CommandResult fetchFiles(AppState& state, const garmin::GarminService& service, std::string_view today,
                         std::uint32_t maxAttempts);

// The stored file's bytes as base64 text.
CommandResult readActivityFile(AppState& state, std::string_view activityId);

CommandResult listActivityFileIds(AppState& state);

}  // namespace tarvolen::host::files
