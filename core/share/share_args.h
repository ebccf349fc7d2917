#pragma once
// Arguments the share functions read, the stateless ones and the workspace's alike.
#include <expected>
#include <string>

#include "core/json.h"
#include "core/share/new_ids.h"
#include "core/share/plan_file.h"

namespace tarvolen::share {

// `nowMs` (the clock's milliseconds, a whole number ≥ 0) and `random` (a fraction) for new ids.
std::expected<NewIds, std::string> newIdsArg(const Json& args);

// `file`, a plan file object as `readShareFile` answers it.
std::expected<PlanFile, std::string> planFileArg(const Json& args);

}  // namespace tarvolen::share
