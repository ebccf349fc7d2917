/*
 * Command handlers for the activity store. Each one reads its arguments first, then runs one store
 * call inside underDatabaseLock and wraps that call's result with recordsOr or nothingOr.
 */
#include "host/store/activity_commands.h"

#include "core/records/activity_json.h"
#include "core/records/field_reader.h"
#include "host/store/activity_store.h"
#include "host/store/command_results.h"
#include "host/store/health_store.h"
#include "host/store/metrics_store.h"

namespace tarvolen::host {

namespace {

CommandResult listActivitiesCommand(AppState& state, const CommandArgs&) {
  return underDatabaseLock(state, [](Database& db) { return recordsOr(listActivities(db)); });
}

CommandResult listHealthCommand(AppState& state, const CommandArgs& args) {
  auto from = args.text("from");
  if (!from) return std::unexpected(from.error());
  // The from text goes to listHealth as it stands; a missing or non-text from fails before the
  // lock is taken.
  return underDatabaseLock(state, [&](Database& db) { return recordsOr(listHealth(db, *from)); });
}

CommandResult saveActivityMetricsCommand(AppState& state, const CommandArgs& args) {
  auto activityId = args.text("activityId");
  if (!activityId) return std::unexpected(activityId.error());
  // Metrics versions are plain integers, not limited to 32 bits.
  if (!args.has("version")) return std::unexpected(missingKeyText(args.command(), "version"));
  records::FieldReader reader(args.json());
  const std::int64_t version = reader.integer("version");
  // reader.ok() is false when integer could not read version; the message then names the JSON kind
  // found under that key.
  if (!reader.ok()) {
    return std::unexpected(invalidArgsText(args.command(), "version",
                                           "expected an integer, found " + describeJsonKind(args.json()["version"])));
  }
  auto json = args.text("json");
  if (!json) return std::unexpected(json.error());
  // The document is checked before the lock: a large one takes a while.
  if (auto error = metricsJsonError(*json)) return std::unexpected(*error);
  return underDatabaseLock(state, [&](Database& db) {
    // The answer carries no data beyond success or the store's error.
    return nothingOr(saveActivityMetrics(db, {*activityId, version, *json}));
  });
}

CommandResult listActivityMetricsCommand(AppState& state, const CommandArgs&) {
  return underDatabaseLock(state, [](Database& db) { return recordsOr(listActivityMetrics(db)); });
}

}  // namespace

void registerActivityStoreCommands(CommandRegistry& registry) {
  registry.setHandler("save_activity_metrics", saveActivityMetricsCommand);
  registry.setHandler("list_activities", listActivitiesCommand);
  registry.setHandler("list_health", listHealthCommand);
  registry.setHandler("list_activity_metrics", listActivityMetricsCommand);
}

}  // namespace tarvolen::host
