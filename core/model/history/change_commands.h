#pragma once
// The host commands that store a change, in the order they must be issued.
// The UI issues exactly these after updating its own copy; when one fails it
// shows "<failure>: <the host's error>" and reloads everything from the host.
#include <string>
#include <vector>

#include "core/json.h"
#include "core/model/history/plan_change.h"

namespace tarvolen::history {

struct HostCommand {
  std::string command;  // e.g. "upsert_block"
  Json args;            // its argument object
  std::string failure;  // e.g. "Could not delete the block"
};

// block: save or delete the block. blocks: delete the blocks of before missing
// from after, then save all of after. planPart: delete the goals, blocks and
// races of before missing from after, then save the races, goals and blocks of
// after. race: delete it when after is null, else save it and, when before is
// null, save each of its goals. goal, test: save or delete. commuteKm: set the
// km. commuteException: set or clear that week's exception. weekEdits: store after.
std::vector<HostCommand> commandsFor(const PlanChange& change);

Json toJson(const HostCommand& command);

// "<failure>: <error>", the text shown when a command fails.
std::string failureText(const std::string& failure, const std::string& error);

}  // namespace tarvolen::history
