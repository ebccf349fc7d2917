#pragma once
// The next key session the dashboard names: in the current week and then the
// next, the first planned run from today on that is a quality session, a test,
// a race, or a long run of at least 16 km.
#include <optional>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/planned_session.h"

namespace tarvolen::workspace {

// `weeks`: the planned sessions (edits applied) of the current week, then of
// the next, each in week order. None when neither holds one.
std::optional<model::PlannedSession> nextKeySession(const std::vector<const std::vector<model::PlannedSession>*>& weeks,
                                                    calendar::Day today);

}  // namespace tarvolen::workspace
