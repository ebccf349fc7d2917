/*
 * Exposes opening an activity file as a table function. It reads the id and the file bytes from
 * the call's arguments and decodes them through OpenedActivities, which keeps the result. It
 * answers with the counts of records and laps plus the decoder's messages.
 */
#include "core/workspace/workspace_activity_functions.h"

#include "core/analysis/decoding/file_bytes_arg.h"
#include "core/args/args.h"
#include "core/json.h"
#include "core/workspace/workspace_activities.h"

namespace tarvolen::core {

namespace {

CallResult openActivity(workspace::OpenedActivities& opened, const Json& args) {
  auto id = arg::text(args, "id");
  // A missing id, unusable bytes or a failed decode returns that error as the call's result, and
  // no later step runs.
  if (!id) return std::unexpected(id.error());
  auto bytes = decoding::fileBytesArg(args);
  if (!bytes) return std::unexpected(bytes.error());
  auto held = opened.open(*id, *bytes);
  if (!held) return std::unexpected(held.error());
  // Only counts and messages go into the reply, not the samples themselves.
  const decoding::DecodedActivity& file = (*held)->file;
  Json messages = Json::array();
  for (const std::string& m : file.messages) messages.push_back(m);
  return Json{{"id", *id},
              {"records", file.records.size()},
              {"laps", file.laps.size()},
              {"messages", std::move(messages)}};
}

}  // namespace

void registerWorkspaceActivityFunctions(FunctionTable& table, workspace::OpenedActivities& opened) {
  table.add("workspaceOpenActivity", [&opened](const Json& args) { return openActivity(opened, args); });
}

}  // namespace tarvolen::core
