#pragma once
// The week as the user sees it: the generated sessions with the week's edits
// re-applied on top, so a change to a block still flows into the week while the
// user's own changes survive.
#include <expected>
#include <string>

#include "core/json.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/edits/week_model.h"

namespace tarvolen::edits {

// The sessions (a JSON list) ordered by date, then sport (run, gym, ride), then id.
Json sortedSessions(Json sessions);

// One entry applied to one session: marked `edited`; `date` and `title` replace;
// a `workout` replaces the workout and sets `km` (to 0.1 km) and `durationS`
// (rounded) from its totals; `km` and `durationS` then replace when present;
// the load is computed again. `plannedDate` never changes.
std::expected<Json, std::string> applyEntry(const Json& session, const Json& entry, const WeekModel& weekModel);

// `generated`: the generated week (list of sessions); `edits`: the week's
// record, or null for none. Entries of ids that match no
// session (a slot that moved or changed kind) are ignored.
std::expected<Json, std::string> applyWeekEdits(const Json& generated, const WeekEdits* edits,
                                                const WeekModel& weekModel);

}  // namespace tarvolen::edits
