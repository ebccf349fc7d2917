/*
 * Stores the single plan kPlanId across the plan, race, goal, block and commute_exception tables,
 * and reads it back as a records::Plan. Each public write checks its record with plan_checks, then
 * calls an unchecked write helper. replacePlan uses the same helpers inside one transaction, after
 * deleting all of the plan's rows. Reads go table by table: a goal that cannot be parsed fails the
 * whole read, while the block's JSON columns are read leniently. seedPlanOnce uses the plan_seeded
 * setting so that an initial plan is stored at most once.
 */
#include "host/store/plan_store.h"

#include <limits>
#include <vector>

#include "core/records/field_reader.h"
#include "core/records/plan_json.h"
#include "host/settings/settings_store.h"
#include "host/store/plan_checks.h"
#include "host/store/run_statement.h"
#include "host/store/stored_json.h"

namespace tarvolen::host {

namespace {

using records::Block;
using records::Goal;
using records::Plan;
using records::Race;

constexpr std::string_view kPlanSeededSetting = "plan_seeded";

// Carries a check's message over into a DbStatus, so the upserts can return it directly.
DbStatus fromCheck(const CheckResult& check) {
  if (!check) return std::unexpected(check.error());
  return {};
}

std::optional<std::uint32_t> asU32(std::optional<std::int64_t> value) {
  // Values below zero or above 4294967295 read as absent rather than wrapping. A stored -1 weeks
  // therefore becomes 0, and a stored -1 runs_per_week becomes unset.
  if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// A stored JSON column, or a discarded value when it is NULL or cannot be read.
Json parseColumn(const std::optional<std::string>& text) {
  auto json = readStoredJson(text);
  // A discarded value is neither an object nor an array, so readOverrides falls back to an empty
  // map and readCutbackWeeks to unset.
  if (!json) return Json(Json::value_t::discarded);
  return std::move(*json);
}

// ---- writes without checks, shared by the upserts and replacePlan

DbStatus writeRace(Database& db, const Race& race) {
  // On conflict plan_id keeps its first value and every other column is replaced.
  return runStatement(db,
                      "INSERT INTO race (id, plan_id, name, date, lane, distance_m, priority, tentative, "
                      "result_time_s) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                      "ON CONFLICT(id) DO UPDATE SET name = excluded.name, date = excluded.date, "
                      "lane = excluded.lane, distance_m = excluded.distance_m, priority = excluded.priority, "
                      "tentative = excluded.tentative, result_time_s = excluded.result_time_s",
                      race.id, kPlanId, race.name, race.date, race.lane, race.distanceM, race.priority,
                      race.tentative, race.resultTimeS);
}

DbStatus writeGoal(Database& db, const Goal& goal) {
  // The goal's id and kind get their own columns, and the goal's whole JSON goes into data_json,
  // which readGoals parses back.
  return runStatement(db,
                      "INSERT INTO goal (id, plan_id, kind, data_json) VALUES (?1, ?2, ?3, ?4) "
                      "ON CONFLICT(id) DO UPDATE SET kind = excluded.kind, data_json = excluded.data_json",
                      records::goalId(goal), kPlanId, records::goalKind(goal), storedJsonText(records::toJson(goal)));
}

DbStatus writeBlock(Database& db, const Block& given) {
  // Override keys are stored in their canonical form ("+3" and "03" as "3").
  const Block block = records::withCanonicalOverrideKeys(given);
  // blockJson is used only for its "overrides" member, which is built from the canonical keys.
  const Json blockJson = records::toJson(block);
  std::optional<std::string> focusJson;
  // Absent focus and cutback weeks are stored as NULL, which readCutbackWeeks maps back to unset.
  if (block.focus) focusJson = storedJsonText(records::toJson(*block.focus));
  std::optional<std::string> cutbackWeeksJson;
  if (block.cutbackWeeks) cutbackWeeksJson = storedJsonText(Json(*block.cutbackWeeks));
  return runStatement(
      db,
      "INSERT INTO block (id, plan_id, lane, kind, name, start_week, weeks, start_km, peak_km, cutback_every, "
      "cutback_factor, overrides_json, notes, focus_json, runs_per_week, cutback_weeks_json) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16) "
      "ON CONFLICT(id) DO UPDATE SET lane = excluded.lane, kind = excluded.kind, name = excluded.name, "
      "start_week = excluded.start_week, weeks = excluded.weeks, start_km = excluded.start_km, "
      "peak_km = excluded.peak_km, cutback_every = excluded.cutback_every, "
      "cutback_factor = excluded.cutback_factor, overrides_json = excluded.overrides_json, "
      "notes = excluded.notes, focus_json = excluded.focus_json, runs_per_week = excluded.runs_per_week, "
      "cutback_weeks_json = excluded.cutback_weeks_json",
      block.id, kPlanId, block.lane, block.kind, block.name, block.startWeek, block.weeks, block.startKm,
      block.peakKm, block.cutbackEvery, block.cutbackFactor, storedJsonText(blockJson["overrides"]), block.notes,
      focusJson, block.runsPerWeek, cutbackWeeksJson);
}

DbStatus writeCommuteKm(Database& db, double km) {
  // An UPDATE only: it changes the plan row if one exists and never creates it.
  return runStatement(db, "UPDATE plan SET commute_km_per_week = ?1 WHERE id = ?2", km, kPlanId);
}

DbStatus writeCommuteException(Database& db, std::string_view weekStart, double km) {
  // One exception per plan and week; saving the same week again replaces its km.
  return runStatement(db,
                      "INSERT INTO commute_exception (plan_id, week_start, km) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(plan_id, week_start) DO UPDATE SET km = excluded.km",
                      kPlanId, weekStart, km);
}

// ---- reads

DbResult<std::vector<Race>> readRaces(Database& db) {
  // Races come back by date, with rowid breaking ties so that same-day races keep their insertion
  // order.
  auto stmt = prepareBound(db,
                           "SELECT id, name, date, lane, distance_m, priority, tentative, result_time_s "
                           "FROM race WHERE plan_id = ?1 ORDER BY date, rowid",
                           kPlanId);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<Race> races;
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    Race race;
    race.id = row.columnText(0).value_or("");
    race.name = row.columnText(1).value_or("");
    race.date = row.columnText(2).value_or("");
    race.lane = row.columnText(3).value_or("");
    race.distanceM = row.columnReal(4);
    race.priority = row.columnText(5).value_or("");
    // tentative is assigned only when the column is not NULL; otherwise the Race default stays.
    if (auto tentative = row.columnInt(6)) race.tentative = *tentative != 0;
    race.resultTimeS = row.columnReal(7);
    races.push_back(std::move(race));
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return races;
}

DbResult<std::vector<Goal>> readGoals(Database& db) {
  auto stmt = prepareBound(db, "SELECT id, data_json FROM goal WHERE plan_id = ?1 ORDER BY rowid", kPlanId);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<Goal> goals;
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    const std::string id = row.columnText(0).value_or("");
    auto json = readStoredJson(row.columnText(1));
    // Unlike the block columns, an unreadable goal fails the whole plan read, and the message
    // names the goal's id.
    if (!json) return std::unexpected("stored goal '" + id + "' cannot be read: " + json.error());
    auto goal = records::goalFromJson(*json);
    if (!goal) return std::unexpected("stored goal '" + id + "' cannot be read: " + goal.error());
    goals.push_back(std::move(*goal));
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return goals;
}

// Stored block JSON columns are read leniently: what cannot be read counts as
// not set, so one damaged column never hides the whole plan.
std::map<std::string, double> readOverrides(const std::optional<std::string>& text) {
  Json json = parseColumn(text);
  std::map<std::string, double> overrides;
  if (!json.is_object()) return overrides;
  for (auto it = json.begin(); it != json.end(); ++it) {
    // One non-numeric value discards the whole overrides map, not just that entry; a column that
    // is not an object gives an empty map.
    if (!it.value().is_number()) return {};
    overrides[it.key()] = it.value().get<double>();
  }
  return overrides;
}

std::optional<records::BlockFocus> readFocus(const std::optional<std::string>& text) {
  auto focus = records::blockFocusFromJson(parseColumn(text));
  if (!focus) return std::nullopt;
  return std::move(*focus);
}

std::optional<std::vector<std::uint32_t>> readCutbackWeeks(const std::optional<std::string>& text) {
  Json json = parseColumn(text);
  // Any entry readU32 rejects makes the whole list unset, while an empty array gives an empty
  // list, which is not the same as unset.
  if (!json.is_array()) return std::nullopt;
  std::vector<std::uint32_t> weeks;
  for (const Json& item : json) {
    auto week = records::readU32(item);
    if (!week) return std::nullopt;
    weeks.push_back(*week);
  }
  return weeks;
}

DbResult<std::vector<Block>> readBlocks(Database& db) {
  // Blocks are grouped by lane, then ordered by start week text, then by insertion.
  auto stmt = prepareBound(db,
                           "SELECT id, lane, kind, name, start_week, weeks, start_km, peak_km, cutback_every, "
                           "cutback_factor, overrides_json, notes, focus_json, runs_per_week, cutback_weeks_json "
                           "FROM block WHERE plan_id = ?1 ORDER BY lane, start_week, rowid",
                           kPlanId);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<Block> blocks;
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    Block block;
    block.id = row.columnText(0).value_or("");
    block.lane = row.columnText(1).value_or("");
    block.kind = row.columnText(2).value_or("");
    block.name = row.columnText(3).value_or("");
    block.startWeek = row.columnText(4).value_or("");
    // NULL weeks and cutback factor fall back to 0; checkBlock would refuse a block of 0 weeks if
    // it were written back.
    block.weeks = asU32(row.columnInt(5)).value_or(0);
    block.startKm = row.columnReal(6).value_or(0);
    block.peakKm = row.columnReal(7).value_or(0);
    block.cutbackEvery = asU32(row.columnInt(8));
    block.cutbackFactor = row.columnReal(9).value_or(0);
    block.overrides = readOverrides(row.columnText(10));
    block.notes = row.columnText(11);
    block.focus = readFocus(row.columnText(12));
    block.runsPerWeek = asU32(row.columnInt(13));
    block.cutbackWeeks = readCutbackWeeks(row.columnText(14));
    blocks.push_back(std::move(block));
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return blocks;
}

DbResult<records::Commute> readCommute(Database& db) {
  records::Commute commute;
  auto km = prepareBound(db, "SELECT commute_km_per_week FROM plan WHERE id = ?1", kPlanId);
  if (!km) return std::unexpected(km.error());
  auto row = km->step();
  if (!row) return std::unexpected(row.error());
  // With no plan row, step reports no row and kmPerWeek keeps the Commute default.
  if (*row) commute.kmPerWeek = km->columnReal(0).value_or(0);

  auto stmt = prepareBound(db, "SELECT week_start, km FROM commute_exception WHERE plan_id = ?1 ORDER BY week_start",
                           kPlanId);
  if (!stmt) return std::unexpected(stmt.error());
  auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
    // A NULL km reads as 0 and a NULL week_start as the empty key.
    commute.exceptions[row.columnText(0).value_or("")] = row.columnReal(1).value_or(0);
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return commute;
}

}  // namespace

// The sections are read in a fixed order, and the first failing read's error is returned with no
// partial plan.
DbResult<Plan> readPlan(Database& db) {
  Plan plan;
  auto commute = readCommute(db);
  if (!commute) return std::unexpected(commute.error());
  plan.commute = std::move(*commute);
  auto races = readRaces(db);
  if (!races) return std::unexpected(races.error());
  plan.races = std::move(*races);
  auto goals = readGoals(db);
  if (!goals) return std::unexpected(goals.error());
  plan.goals = std::move(*goals);
  auto blocks = readBlocks(db);
  if (!blocks) return std::unexpected(blocks.error());
  plan.blocks = std::move(*blocks);
  return plan;
}

DbStatus replacePlan(Database& db, const Plan& plan) {
  // The whole plan is checked before the transaction begins, so a refused plan leaves the stored
  // one untouched.
  if (auto check = checkPlan(plan); !check) return std::unexpected(check.error());
  auto tx = Transaction::begin(db);
  if (!tx) return std::unexpected(tx.error());
  for (std::string_view sql : {"DELETE FROM race WHERE plan_id = ?1", "DELETE FROM goal WHERE plan_id = ?1",
                               "DELETE FROM block WHERE plan_id = ?1",
                               "DELETE FROM commute_exception WHERE plan_id = ?1"}) {
    // Any early return skips the commit below, so none of the deletes or writes are committed.
    if (auto s = runStatement(db, sql, kPlanId); !s) return s;
  }
  for (const Race& race : plan.races) {
    if (auto s = writeRace(db, race); !s) return s;
  }
  for (const Goal& goal : plan.goals) {
    if (auto s = writeGoal(db, goal); !s) return s;
  }
  for (const Block& block : plan.blocks) {
    if (auto s = writeBlock(db, block); !s) return s;
  }
  if (auto s = writeCommuteKm(db, plan.commute.kmPerWeek); !s) return s;
  for (const auto& [weekStart, km] : plan.commute.exceptions) {
    if (auto s = writeCommuteException(db, weekStart, km); !s) return s;
  }
  return tx->commit();
}

DbResult<bool> seedPlanOnce(Database& db, const Plan& plan) {
  auto seeded = readSetting(db, kPlanSeededSetting);
  if (!seeded) return std::unexpected(seeded.error());
  // Any stored plan_seeded value, whatever its text, counts as seeded, and the call returns false
  // without writing.
  if (seeded->has_value()) return false;
  // replacePlan commits the plan on its own before the setting is written as a separate step.
  if (auto s = replacePlan(db, plan); !s) return std::unexpected(s.error());
  if (auto s = writeSetting(db, kPlanSeededSetting, "1"); !s) return std::unexpected(s.error());
  return true;
}

DbStatus upsertRace(Database& db, const Race& race) {
  if (auto s = fromCheck(checkRace(race)); !s) return s;
  return writeRace(db, race);
}

DbStatus deleteRace(Database& db, std::string_view id) {
  // The race and its race goals go together or not at all.
  auto tx = Transaction::begin(db);
  if (!tx) return std::unexpected(tx.error());
  std::vector<std::string> goalIds;
  {
    // This scans every race goal in the table, not only this plan's, and matches on the raceId
    // inside each goal's JSON.
    auto stmt = db.prepare("SELECT id, data_json FROM goal WHERE kind = 'race'");
    if (!stmt) return std::unexpected(stmt.error());
    auto walked = forEachRow(*stmt, [&](Statement& row) -> DbStatus {
      // Rows whose JSON cannot be read are left alone.
      auto goal = records::goalFromJson(parseColumn(row.columnText(1)));
      if (!goal) return {};
      const auto* raceGoal = std::get_if<records::RaceGoal>(&*goal);
      // Ids are only collected here. The braces end the SELECT statement before the deletes below
      // run, so no row is removed while it is still stepping.
      if (raceGoal != nullptr && raceGoal->raceId == id) goalIds.push_back(row.columnText(0).value_or(""));
      return {};
    });
    if (!walked) return std::unexpected(walked.error());
  }
  for (const std::string& goalId : goalIds) {
    if (auto s = runStatement(db, "DELETE FROM goal WHERE id = ?1", goalId); !s) return s;
  }
  // The goals are removed before the race, and all of it is inside the one transaction.
  if (auto s = runStatement(db, "DELETE FROM race WHERE id = ?1", id); !s) return s;
  return tx->commit();
}

DbStatus upsertGoal(Database& db, const Goal& goal) {
  if (auto s = fromCheck(checkGoal(goal)); !s) return s;
  return writeGoal(db, goal);
}

DbStatus deleteGoal(Database& db, std::string_view id) {
  return runStatement(db, "DELETE FROM goal WHERE id = ?1", id);
}

DbStatus upsertBlock(Database& db, const Block& block) {
  if (auto s = fromCheck(checkBlock(block)); !s) return s;
  return writeBlock(db, block);
}

DbStatus deleteBlock(Database& db, std::string_view id) {
  // Deleting a block touches no other table.
  return runStatement(db, "DELETE FROM block WHERE id = ?1", id);
}

DbStatus setCommuteKm(Database& db, double km) {
  if (auto s = fromCheck(checkCommuteKm(km)); !s) return s;
  return writeCommuteKm(db, km);
}

DbStatus setCommuteException(Database& db, std::string_view weekStart, std::optional<double> km) {
  if (auto s = fromCheck(checkCommuteException(weekStart, km)); !s) return s;
  // An empty km deletes that week's exception. The Monday check above still applies, so removing
  // an exception for a week that does not start on a Monday is refused.
  if (!km) {
    return runStatement(db, "DELETE FROM commute_exception WHERE plan_id = ?1 AND week_start = ?2", kPlanId,
                        weekStart);
  }
  return writeCommuteException(db, weekStart, *km);
}

}  // namespace tarvolen::host
