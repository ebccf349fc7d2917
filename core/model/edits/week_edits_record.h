#pragma once
// Reading and looking into the `WeekEdits` record (core/records/week_edits.h)
// for the edit functions. The record keeps entries as the JSON patches the
// store holds (keys date, title, workout, km, durationS, deleted, choice,
// mirroring the session's own); the week is computed from their typed reading.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/generate_week.h"
#include "core/model/workout.h"
#include "core/records/week_edits.h"

namespace tarvolen::edits {

using records::WeekEdits;

// A week with no entries and no added sessions.
WeekEdits emptyWeekEdits(const std::string& weekStart);

// The record, refusing what the store would refuse, with the store's texts: a
// `weekStart` that is not a Monday, an entry that is not an object, an added
// session without a text `id` and `date`.
std::expected<WeekEdits, std::string> readWeekEdits(const Json& value);

// Position of the added session with this id in `added`.
std::optional<std::size_t> addedIndex(const WeekEdits& edits, std::string_view id);

// The entry of a session id, or null when it has none.
const Json* entryOf(const WeekEdits& edits, const std::string& id);

// Session id -> `choice` for every entry that has one.
Json weekEditChoices(const WeekEdits& edits);

// The same choices read for the week generator; fails as sent choices do
// ("invalid field `choices` item '{id}': {reason}").
std::expected<model::SessionChoices, std::string> sessionChoicesOf(const WeekEdits& edits);

// What an entry changes in its session. A `km` or `durationS` that is no
// number counts as left out.
struct SessionEdit {
  std::optional<std::string> date;
  std::optional<std::string> title;
  std::optional<model::Workout> workout;
  std::optional<double> km;
  std::optional<std::int64_t> durationS;  // seconds, whole
  bool deleted = false;
};

// The edit of a session id; none when it has no entry or its entry holds only
// a variant choice (the generator has used it already). Fails with "edit for
// session '{id}': {reason}" when a date or title is no text, a date no date, a
// workout no workout or a duration no whole number of seconds.
std::expected<std::optional<SessionEdit>, std::string> sessionEditOf(const WeekEdits& edits, const std::string& id);

// The record's added sessions, in their order; fails with "added session
// '{id}' cannot be read: {reason}" for one that is not a whole session.
std::expected<std::vector<model::PlannedSession>, std::string> addedSessions(const WeekEdits& edits);

// What an edit operation needs to know of a session as shown in the week.
struct SessionRef {
  std::string id;
  std::string date;         // the day it lies on now
  std::string plannedDate;  // the day the generator put it on
};

// Reads `id`, `date` and `plannedDate` (the last defaults to `date`) of a session.
std::expected<SessionRef, std::string> readSessionRef(const Json& session);

}  // namespace tarvolen::edits
