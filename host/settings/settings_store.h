#pragma once
// The flat key-value settings table. Host code that needs a setting uses these
// (under the database lock), so every reader and writer runs the same statements.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "host/db/database.h"

namespace tarvolen::host {

// Every setting as a JSON object of key to text value.
[[nodiscard]] DbResult<Json> readAllSettings(Database& db);
// One setting; empty when the key is not stored.
[[nodiscard]] DbResult<std::optional<std::string>> readSetting(Database& db, std::string_view key);
// Inserts the key, or overwrites its value when it exists.
[[nodiscard]] DbStatus writeSetting(Database& db, std::string_view key, std::string_view value);

}  // namespace tarvolen::host
