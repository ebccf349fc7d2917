#pragma once
// Runs one fixed parameterised statement with its values bound to ?1, ?2, …
// in order. User input only ever reaches SQLite as a bound value.
#include <string_view>

#include "host/db/database.h"

namespace tarvolen::host {

// Every plan record belongs to the one plan, id 1.
inline constexpr std::int64_t kPlanId = 1;

template <typename... Values>
[[nodiscard]] DbStatus runStatement(Database& db, std::string_view sql, const Values&... values) {
  auto stmt = db.prepare(sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = stmt->bindAll(values...); !bound) return bound;
  return stmt->run();
}

// Prepares a statement and binds its values, ready to step through rows.
template <typename... Values>
[[nodiscard]] DbResult<Statement> prepareBound(Database& db, std::string_view sql, const Values&... values) {
  auto stmt = db.prepare(sql);
  if (!stmt) return stmt;
  if (auto bound = stmt->bindAll(values...); !bound) return std::unexpected(bound.error());
  return stmt;
}

// Steps through every row of `stmt`, calling onRow(stmt) for each; a failure
// returned by onRow stops the walk and is returned.
template <typename OnRow>
[[nodiscard]] DbStatus forEachRow(Statement& stmt, OnRow onRow) {
  for (;;) {
    auto row = stmt.step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
    if (auto status = onRow(stmt); !status) return status;
  }
}

}  // namespace tarvolen::host
