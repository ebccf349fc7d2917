#pragma once
// The week view's session panel, week checks and activity card over the
// workspace: each gathers what the held plan, edits, activities and heart-rate
// analysis give for one week and hands it to the pure functions.
#include <expected>
#include <optional>
#include <string>

#include "core/calendar/dates.h"
#include "core/json.h"
#include "core/workspace/workspace.h"

namespace tarvolen::workspace {

// `{"revision", "weekStart", "session", "edits", "vdot", "lthr", "detail",
// "alternatives"}` of the session `sessionId` of the week: the detail of
// `sessionDetail` with the run matched to it, the week's record (or its empty
// record) for the edit operations, and the variants of a key session in a week
// that is not past. Fails with "no session '<id>' in the week of <date>".
std::expected<Json, std::string> sessionPanel(Workspace& ws, calendar::Day weekStart, const std::string& sessionId);

// `{"revision", "weekStart", "findings", "panel"}`: the week checks of the
// week after edits (each finding with `why`, its method card's line, and
// `ignored`), and the panel texts (its block findings with `why` too).
std::expected<Json, std::string> weekChecksOfWeek(Workspace& ws, calendar::Day weekStart);

// `{"revision", "sessionId", "weekStart", "fileHeld", "detail"}`: the activity
// detail card of a held activity, against the planned run it matches in its
// week, with the file the workspace holds under its id when there is one
// (`fileHeld`; a card opened again shows it without reading the file anew).
std::expected<Json, std::string> activityCard(Workspace& ws, const std::string& activityId, bool hasFile,
                                              const std::optional<std::string>& fileError);

}  // namespace tarvolen::workspace
