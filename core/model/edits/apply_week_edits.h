#pragma once
// The week as the user sees it: the generated sessions with the week's edits
// re-applied on top, so a change to a block still flows into the week while the
// user's own changes survive.
#include <expected>
#include <string>
#include <vector>

#include "core/model/edits/week_edits_record.h"
#include "core/model/edits/week_model.h"
#include "core/model/planned_session.h"

namespace tarvolen::edits {

// One edit applied to one session: marked `edited`; `date` and `title` replace;
// a `workout` replaces the workout and sets `km` (to 0.1 km) and `durationS`
// (rounded) from its totals; `km` and `durationS` then replace when present;
// the load is computed again. `plannedDate` never changes.
std::expected<model::PlannedSession, std::string> applyEdit(model::PlannedSession session, const SessionEdit& edit,
                                                            const WeekModel& weekModel);

// `generated`: the generated week; `edits`: the week's record, or null for
// none. Edits of ids that match no session (a slot that moved or changed kind)
// are ignored. The added sessions join, marked `added`; the result is in week order.
std::expected<std::vector<model::PlannedSession>, std::string> applyWeekEdits(
    std::vector<model::PlannedSession> generated, const WeekEdits* edits, const WeekModel& weekModel);

}  // namespace tarvolen::edits
