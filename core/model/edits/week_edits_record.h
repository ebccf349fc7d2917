#pragma once
// Reading and looking into the `WeekEdits` record (core/records/week_edits.h)
// for the edit functions. Entries stay JSON patches whose keys (date, title,
// workout, km, durationS, deleted, choice) mirror the session's own.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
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

// What an edit operation needs to know of a session as shown in the week.
struct SessionRef {
  std::string id;
  std::string date;         // the day it lies on now
  std::string plannedDate;  // the day the generator put it on
};

// Reads `id`, `date` and `plannedDate` (the last defaults to `date`) of a session.
std::expected<SessionRef, std::string> readSessionRef(const Json& session);

}  // namespace tarvolen::edits
