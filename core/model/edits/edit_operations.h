#pragma once
// The user's changes to one week, each returning a new `WeekEdits` record (the
// one passed in is not changed). A session counts as added when its id is in
// the record's `added` list; every other session is a generated one, known by
// its id.
#include <expected>
#include <optional>
#include <string>

#include "core/json.h"
#include "core/model/edits/week_edits_record.h"

namespace tarvolen::edits {

// Merges `patch` into the session's entry: keys set to null are removed, a
// `date` equal to the session's planned day is dropped, and an entry left empty
// leaves the map.
WeekEdits patchSession(const WeekEdits& edits, const SessionRef& session, const Json& patch);

// Moves a session to `date`. An added session changes its `date` and
// `plannedDate` in `added`; a generated one is patched with the date. Moving
// onto the day it already lies on changes nothing.
WeekEdits moveSession(const WeekEdits& edits, const SessionRef& session, const std::string& date);

// Moves `first` to the day of `second`, then `second` to the old day of `first`.
WeekEdits swapSessions(const WeekEdits& edits, const SessionRef& first, const SessionRef& second);

// An added session leaves `added` and the map; a generated one is marked deleted.
WeekEdits deleteSession(const WeekEdits& edits, const SessionRef& session);

// Merges the session editor's patch (see editor_patch.h) into the session's
// entry; for an added session the `added` list keeps it as it was added.
WeekEdits saveSessionEdit(const WeekEdits& edits, const SessionRef& session, const Json& patch);

// Back to the generated session: the whole entry goes (a chosen variant too);
// an added session is deleted.
WeekEdits resetSession(const WeekEdits& edits, const SessionRef& session);

// Appends a new session (see added_session.h) to `added`.
WeekEdits addSession(const WeekEdits& edits, const model::PlannedSession& session);

// Sets or (no choice) clears the variant choice of a session id. A new choice
// also drops the entry's `title` and `workout`, since the variant replaces step
// edits; clearing keeps them.
WeekEdits setSessionChoice(const WeekEdits& edits, const std::string& sessionId, const std::optional<Json>& choice);

// The record emptied: same week, no entries, no added sessions.
WeekEdits resetWeek(const WeekEdits& edits);

// Checks a variant choice: a session kind `type` and either a `format` (whole
// number 0–6) or a `long` variant ("easy", "finish", "mpBlocks", "tBlocks").
std::expected<Json, std::string> readChoice(const Json& value);

}  // namespace tarvolen::edits
