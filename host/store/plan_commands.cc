/*
 * Registers the plan-store functions as named commands on a CommandRegistry. Each handler reads
 * its arguments first, then runs one store call inside underDatabaseLock and converts the answer.
 * Writes give null or the failure text through nothingOr, and lists give a JSON array through
 * recordsOr. recordWrite and deleteById build handlers that differ only in argument key, JSON
 * reader and store call.
 */
#include "host/store/plan_commands.h"

#include "core/records/plan_json.h"
#include "core/records/week_edits_json.h"
#include "host/store/command_results.h"
#include "host/store/fitness_test_store.h"
#include "host/store/ignored_finding_store.h"
#include "host/store/plan_store.h"
#include "host/store/week_edit_store.h"

namespace tarvolen::host {

namespace {

using records::Plan;

// Arguments are always read before the lock is taken, so a refused call never
// waits for another task.

CommandResult getPlan(AppState& state, const CommandArgs&) {
  return underDatabaseLock(state, [](Database& db) -> CommandResult {
    auto plan = readPlan(db);
    if (!plan) return std::unexpected(plan.error());
    return records::toJson(*plan);
  });
}

CommandResult seedPlan(AppState& state, const CommandArgs& args) {
  // The plan is parsed with planFromJson before the lock is taken, so malformed JSON is refused
  // without touching the database.
  auto plan = args.record<Plan>("plan", records::planFromJson);
  if (!plan) return std::unexpected(plan.error());
  return underDatabaseLock(state, [&](Database& db) -> CommandResult {
    auto stored = seedPlanOnce(db, *plan);
    if (!stored) return std::unexpected(stored.error());
    // Answers true when this call stored the plan and false when a plan had already been seeded.
    return Json(*stored);
  });
}

CommandResult replacePlanCommand(AppState& state, const CommandArgs& args) {
  auto plan = args.record<Plan>("plan", records::planFromJson);
  if (!plan) return std::unexpected(plan.error());
  return underDatabaseLock(state, [&](Database& db) { return nothingOr(replacePlan(db, *plan)); });
}

// A command that reads one record and hands it to one store write.
template <typename T, typename Write>
CommandHandler recordWrite(const char* key, FromJson<T> fromJson, Write write) {
  // The lambda captures key, reader and write by value, so the handler outlives recordWrite. The
  // key pointer itself must still outlive the handler, as the string literals passed at
  // registration do.
  return [key, fromJson, write](AppState& state, const CommandArgs& args) -> CommandResult {
    auto record = args.record<T>(key, fromJson);
    if (!record) return std::unexpected(record.error());
    return underDatabaseLock(state, [&](Database& db) { return nothingOr(write(db, *record)); });
  };
}

// A command that deletes by the text argument `key`.
template <typename Delete>
CommandHandler deleteById(const char* key, Delete remove) {
  return [key, remove](AppState& state, const CommandArgs& args) -> CommandResult {
    auto id = args.text(key);
    if (!id) return std::unexpected(id.error());
    return underDatabaseLock(state, [&](Database& db) { return nothingOr(remove(db, *id)); });
  };
}

CommandResult setCommuteKmCommand(AppState& state, const CommandArgs& args) {
  auto km = args.number("km");
  if (!km) return std::unexpected(km.error());
  return underDatabaseLock(state, [&](Database& db) { return nothingOr(setCommuteKm(db, *km)); });
}

CommandResult setCommuteExceptionCommand(AppState& state, const CommandArgs& args) {
  auto weekStart = args.text("weekStart");
  if (!weekStart) return std::unexpected(weekStart.error());
  // The optional number is passed on as it is. setCommuteException takes an empty km to mean that
  // the week's exception should be removed.
  auto km = args.optionalNumber("km");
  if (!km) return std::unexpected(km.error());
  return underDatabaseLock(state,
                           [&](Database& db) { return nothingOr(setCommuteException(db, *weekStart, *km)); });
}

CommandResult listWeekEditsCommand(AppState& state, const CommandArgs&) {
  return underDatabaseLock(state, [](Database& db) { return recordsOr(listWeekEdits(db)); });
}

CommandResult listFitnessTestsCommand(AppState& state, const CommandArgs&) {
  return underDatabaseLock(state, [](Database& db) { return recordsOr(listFitnessTests(db)); });
}

CommandResult listIgnoredFindingsCommand(AppState& state, const CommandArgs&) {
  // The ignored findings are plain strings, which recordsOr pushes as they are instead of calling
  // toJson.
  return underDatabaseLock(state, [](Database& db) { return recordsOr(listIgnoredFindings(db)); });
}

CommandResult setFindingIgnoredCommand(AppState& state, const CommandArgs& args) {
  auto findingId = args.text("findingId");
  if (!findingId) return std::unexpected(findingId.error());
  auto ignored = args.boolean("ignored");
  // Arguments are read in order, so a missing findingId is reported even when ignored is missing
  // too.
  if (!ignored) return std::unexpected(ignored.error());
  return underDatabaseLock(state,
                           [&](Database& db) { return nothingOr(setFindingIgnored(db, *findingId, *ignored)); });
}

}  // namespace

// Each command name maps to one handler; the three deletes all read their id from the "id"
// argument.
void registerPlanStoreCommands(CommandRegistry& registry) {
  registry.setHandler("get_plan", getPlan);
  registry.setHandler("seed_plan_once", seedPlan);
  registry.setHandler("replace_plan", replacePlanCommand);
  // Handlers built by recordWrite take their record from the argument named first here: "race",
  // "goal", "block", "edits" or "test".
  registry.setHandler("upsert_race", recordWrite<records::Race>("race", records::raceFromJson, upsertRace));
  registry.setHandler("delete_race", deleteById("id", deleteRace));
  registry.setHandler("upsert_goal", recordWrite<records::Goal>("goal", records::goalFromJson, upsertGoal));
  registry.setHandler("delete_goal", deleteById("id", deleteGoal));
  registry.setHandler("upsert_block", recordWrite<records::Block>("block", records::blockFromJson, upsertBlock));
  registry.setHandler("delete_block", deleteById("id", deleteBlock));
  registry.setHandler("set_commute_km", setCommuteKmCommand);
  registry.setHandler("set_commute_exception", setCommuteExceptionCommand);
  registry.setHandler("list_week_edits", listWeekEditsCommand);
  registry.setHandler("save_week_edits",
                      recordWrite<records::WeekEdits>("edits", records::weekEditsFromJson, saveWeekEdits));
  registry.setHandler("list_fitness_tests", listFitnessTestsCommand);
  registry.setHandler("upsert_fitness_test",
                      recordWrite<records::FitnessTest>("test", records::fitnessTestFromJson, upsertFitnessTest));
  registry.setHandler("delete_fitness_test", deleteById("id", deleteFitnessTest));
  registry.setHandler("list_ignored_findings", listIgnoredFindingsCommand);
  registry.setHandler("set_finding_ignored", setFindingIgnoredCommand);
}

}  // namespace tarvolen::host
