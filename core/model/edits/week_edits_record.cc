/*
 * Validates a week's edit record and reads typed values out of its JSON entries. `readWeekEdits`
 * checks the whole record. Lookups by id go through `addedIndex` for added sessions and `entryOf`
 * for entries, and `sessionEditOf` turns an entry into a `SessionEdit` unless it holds only a
 * choice. Choices are gathered separately by `weekEditChoices` and read by `sessionChoicesOf`,
 * which keeps them apart from the other edits.
 */
#include "core/model/edits/week_edits_record.h"

#include <cmath>

#include "core/calendar/dates.h"
#include "core/model/weeks/session_choices_json.h"
#include "core/model/workout_json.h"
#include "core/records/field_reader.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::edits {

namespace {

// Gives null for a non-object or a missing key, so callers can use it on a JSON value of any type.
const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool isText(const Json* v) { return v != nullptr && v->is_string(); }

// An entry that changes the session; one holding only a choice was already
// used when the week was generated.
bool changesSession(const Json& entry) {
  // An empty entry also returns false, so it counts as no edit.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "choice") return true;
  return false;
}

std::expected<SessionEdit, std::string> sessionEditFromJson(const Json& entry) {
  records::FieldReader r(entry);
  SessionEdit edit;
  edit.date = r.optionalText("date");
  // The date format is checked only when reading has succeeded so far and a date is present.
  if (r.ok() && edit.date && !calendar::parseDate(*edit.date)) r.fail("invalid field `date`: not a YYYY-MM-DD date");
  edit.title = r.optionalText("title");
  edit.workout = r.optionalRecord("workout", model::workoutFromJson);
  // A `km` of any non-number type is left out without an error; any numeric value, negative too,
  // is kept.
  if (const Json* km = member(entry, "km"); km && km->is_number()) edit.km = km->get<double>();
  if (const Json* d = member(entry, "durationS"); r.ok() && d && d->is_number()) {
    double seconds = d->get<double>();
    // The bound keeps the value below 2^53, where every whole double is exact and fits in
    // `std::int64_t`; e.g. 1800.5 fails, while 1800 is stored as 1800.
    if (std::floor(seconds) != seconds || std::fabs(seconds) > 9.0e15)
      r.fail("invalid field `durationS`: expected a whole number");
    else
      edit.durationS = static_cast<std::int64_t>(seconds);
  }
  const Json* deleted = member(entry, "deleted");
  // Only a JSON `true` marks the session deleted; any other value, such as the text "true", leaves
  // it in.
  edit.deleted = deleted && deleted->is_boolean() && deleted->get<bool>();
  return r.finish(std::move(edit));
}

}  // namespace

WeekEdits emptyWeekEdits(const std::string& weekStart) { return WeekEdits{weekStart, {}, {}}; }

std::expected<WeekEdits, std::string> readWeekEdits(const Json& value) {
  if (!value.is_object()) return std::unexpected("week edits must be an object");
  auto edits = records::weekEditsFromJson(value);
  if (!edits) return std::unexpected(edits.error());
  auto day = calendar::parseDate(edits->weekStart);
  // A `weekdayIndex` of 0 is the Monday the error text asks for; an unparsable `weekStart` fails
  // with the same message.
  if (!day || calendar::weekdayIndex(*day) != 0)
    return std::unexpected("week edits must start on a Monday (got " + edits->weekStart + ")");
  // The map is in id order, so the first offender is the one the store names.
  for (const auto& [id, entry] : edits->sessions)
    if (!entry.is_object()) return std::unexpected("edit for session '" + id + "' must be an object");
  // Only these two fields are checked here; the full session is read by `addedSessions`.
  for (const Json& s : edits->added)
    if (!isText(member(s, "id")) || !isText(member(s, "date")))
      return std::unexpected("added sessions need an id and a date");
  return edits;
}

// Returns the first match; items whose `id` is missing or not text are skipped.
std::optional<std::size_t> addedIndex(const WeekEdits& edits, std::string_view id) {
  for (std::size_t i = 0; i < edits.added.size(); ++i) {
    const Json* sid = member(edits.added[i], "id");
    if (isText(sid) && sid->get_ref<const std::string&>() == id) return i;
  }
  return std::nullopt;
}

const Json* entryOf(const WeekEdits& edits, const std::string& id) {
  auto it = edits.sessions.find(id);
  return it == edits.sessions.end() ? nullptr : &it->second;
}

Json weekEditChoices(const WeekEdits& edits) {
  Json out = Json::object();
  for (const auto& [id, entry] : edits.sessions) {
    const Json* choice = member(entry, "choice");
    // An explicit null choice is left out, as if the entry had none.
    if (choice && !choice->is_null()) out[id] = *choice;
  }
  return out;
}

std::expected<model::SessionChoices, std::string> sessionChoicesOf(const WeekEdits& edits) {
  return model::sessionChoicesFromJson(weekEditChoices(edits));
}

std::expected<std::optional<SessionEdit>, std::string> sessionEditOf(const WeekEdits& edits, const std::string& id) {
  const Json* entry = entryOf(edits, id);
  // A missing entry, a non-object entry and one holding only `choice` all give no edit rather than
  // an error.
  if (entry == nullptr || !entry->is_object() || !changesSession(*entry)) return std::optional<SessionEdit>();
  auto edit = sessionEditFromJson(*entry);
  if (!edit) return std::unexpected("edit for session '" + id + "': " + edit.error());
  return std::optional<SessionEdit>(std::move(*edit));
}

std::expected<std::vector<model::PlannedSession>, std::string> addedSessions(const WeekEdits& edits) {
  std::vector<model::PlannedSession> out;
  for (const Json& added : edits.added) {
    auto session = model::plannedSessionFromJson(added);
    if (!session) {
      const Json* id = member(added, "id");
      // Reading stops at the first unreadable session; one without a text id is named with an
      // empty id.
      return std::unexpected("added session '" + (isText(id) ? id->get<std::string>() : std::string()) +
                             "' cannot be read: " + session.error());
    }
    out.push_back(std::move(*session));
  }
  return out;
}

std::expected<SessionRef, std::string> readSessionRef(const Json& session) {
  const Json* id = member(session, "id");
  const Json* date = member(session, "date");
  if (!isText(id) || !isText(date)) return std::unexpected("a session needs an id and a date");
  // Both day fields start from `date`; a text `plannedDate` replaces the second, and any other
  // value is ignored.
  SessionRef ref{id->get<std::string>(), date->get<std::string>(), date->get<std::string>()};
  const Json* planned = member(session, "plannedDate");
  if (isText(planned)) ref.plannedDate = planned->get<std::string>();
  return ref;
}

}  // namespace tarvolen::edits
