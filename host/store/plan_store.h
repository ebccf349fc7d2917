#pragma once
// The plan of the one plan row (id 1): races, goals, blocks and the commute
// figure with its exceptions. Every function expects the caller to hold the
// database lock; records are checked first and a refused record writes nothing.
#include <optional>
#include <string>
#include <string_view>

#include "core/records/plan.h"
#include "host/db/database.h"

namespace tarvolen::host {

// The stored plan: races by date, goals in order of first insertion, blocks by
// lane then start week (ride before run), exceptions by week. A goal whose
// stored JSON cannot be read fails the whole read.
[[nodiscard]] DbResult<records::Plan> readPlan(Database& db);

// Checks everything first, then replaces all races, goals, blocks, the commute
// figure and its exceptions in one transaction. Week edits, fitness tests,
// ignored findings, activities and settings stay.
[[nodiscard]] DbStatus replacePlan(Database& db, const records::Plan& plan);

// Stores `plan` unless a plan was seeded before (the setting `plan_seeded`
// exists); true when it stored now.
[[nodiscard]] DbResult<bool> seedPlanOnce(Database& db, const records::Plan& plan);

[[nodiscard]] DbStatus upsertRace(Database& db, const records::Race& race);
// Deletes the race and the race goals pointing at it, together.
[[nodiscard]] DbStatus deleteRace(Database& db, std::string_view id);
[[nodiscard]] DbStatus upsertGoal(Database& db, const records::Goal& goal);
[[nodiscard]] DbStatus deleteGoal(Database& db, std::string_view id);
[[nodiscard]] DbStatus upsertBlock(Database& db, const records::Block& block);
[[nodiscard]] DbStatus deleteBlock(Database& db, std::string_view id);

[[nodiscard]] DbStatus setCommuteKm(Database& db, double km);
// Sets one week's commute km, or removes the week's exception when `km` is empty.
[[nodiscard]] DbStatus setCommuteException(Database& db, std::string_view weekStart, std::optional<double> km);

}  // namespace tarvolen::host
