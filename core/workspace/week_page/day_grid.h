#pragma once
// The seven day columns: session cards and, up to today, what was done.
#include <map>
#include <span>
#include <string>

#include "core/analysis/load/activity.h"
#include "core/calendar/dates.h"
#include "core/json_fwd.h"
#include "core/model/planned_session.h"

namespace tarvolen::week_page {

// The accent a card is drawn with: "cycling" (rides), "axis" (gym), "text"
// (races), "taper" (tests), "specific" (intervals, threshold, marathon pace,
// repetitions), "aerobic" (other runs).
std::string_view cardAccent(const model::PlannedSession& session);

// "<km> km · " when above 0, the duration ("45′", "1 h 05"), " · load <n>".
std::string cardLine(const model::PlannedSession& session);

// {"days": [7 × {"date", "weekday" ("Mon"), "dateLabel" ("7 Dec"), "today",
// "rest", "sessions": [{"id", "kind", "marked", "title" (null for commutes),
// "line", "accent"}], "done": [{"activityId", "text"}]}]}. `marked` holds for
// sessions edited, added or moved. Activities are listed on days up to today:
// "✓ <sport type> <km to 0.1> km" or "✓ <sport type> <minutes>′", with
// " · <pct> % of plan" for a run matched to a planned run (the matching of
// runs to plan over the week's activities up to today). Activities of other
// weeks are not looked at.
Json dayGridJson(calendar::Day weekStart, calendar::Day today, std::span<const model::PlannedSession> sessions,
                 std::span<const load::Activity> activities);

}  // namespace tarvolen::week_page
