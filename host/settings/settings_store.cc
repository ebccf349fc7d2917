/*
 * Reads and writes the setting table with one prepared statement per call; every function returns
 * the database error unchanged as soon as a prepare, bind or step fails.
 */
#include "host/settings/settings_store.h"

namespace tarvolen::host {

DbResult<Json> readAllSettings(Database& db) {
  auto statement = db.prepare("SELECT key, value FROM setting");
  if (!statement) return std::unexpected(statement.error());
  Json settings = Json::object();
  for (;;) {
    auto row = statement->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) break;
    // A NULL key or value lands in the object as an empty string; the ON CONFLICT(key) upsert
    // below needs key to be unique, so no row overwrites another here.
    settings[statement->columnText(0).value_or("")] = statement->columnText(1).value_or("");
  }
  return settings;
}

DbResult<std::optional<std::string>> readSetting(Database& db, std::string_view key) {
  auto statement = db.prepare("SELECT value FROM setting WHERE key = ?1");
  if (!statement) return std::unexpected(statement.error());
  if (auto bound = statement->bindAll(key); !bound) return std::unexpected(bound.error());
  auto row = statement->step();
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::optional<std::string>();
  // columnText answers an optional, so a stored NULL value reads the same as a key that is not
  // stored.
  return statement->columnText(0);
}

DbStatus writeSetting(Database& db, std::string_view key, std::string_view value) {
  auto statement = db.prepare(
      "INSERT INTO setting (key, value) VALUES (?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!statement) return std::unexpected(statement.error());
  if (auto bound = statement->bindAll(key, value); !bound) return bound;
  return statement->run();
}

}  // namespace tarvolen::host
