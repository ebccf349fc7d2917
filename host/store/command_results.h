#pragma once
// Small pieces shared by the store's command handlers: running a store call
// under the database lock and turning its answer into a command result.
#include <string>
#include <type_traits>
#include <vector>

#include "host/commands/registry.h"

namespace tarvolen::host {

// Runs fn(database) holding the database lock for the whole call.
template <typename Fn>
CommandResult underDatabaseLock(AppState& state, Fn fn) {
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  return fn(**db);
}

// A write's answer: null, or the failure text.
inline CommandResult nothingOr(const DbStatus& status) {
  if (!status) return std::unexpected(status.error());
  return Json(nullptr);
}

// A list of records, each written by its toJson.
template <typename T>
CommandResult recordsOr(const DbResult<std::vector<T>>& items) {
  if (!items) return std::unexpected(items.error());
  Json out = Json::array();
  for (const T& item : *items) {
    if constexpr (std::is_same_v<T, std::string>) {
      out.push_back(item);
    } else {
      out.push_back(toJson(item));  // found by argument-dependent lookup
    }
  }
  return out;
}

}  // namespace tarvolen::host
