#pragma once
// Everything the week page shows for one week, from what the workspace holds.
#include <expected>
#include <string>

#include "core/calendar/dates.h"
#include "core/json_fwd.h"

namespace tarvolen::workspace {
class Workspace;
}

namespace tarvolen::week_page {

// The page of the week holding `day` (see docs/core-functions.md,
// `workspaceWeekView`, for its keys). Fails with the generation error of a
// week it needs.
std::expected<Json, std::string> weekPageJson(workspace::Workspace& ws, calendar::Day day);

}  // namespace tarvolen::week_page
