/*
 * Applies the user's week changes as pure functions on a `WeekEdits` record: each takes the record
 * by const reference, changes a copy and returns it. Generated sessions are changed through their
 * JSON entry in `sessions`. `patchSession` merges into that entry, and `storeEntry` writes it back
 * or drops it once it is empty. Sessions in `added` are changed or removed in place in the copy.
 * `moveSession`, `deleteSession` and `saveSessionEdit` send generated sessions through
 * `patchSession`, and `swapSessions` is two moves in a row. `readChoice` validates a variant
 * choice and rebuilds it with only its checked keys.
 */
#include "core/model/edits/edit_operations.h"

#include <string_view>
#include <vector>

#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/session_options.h"

namespace tarvolen::edits {

namespace {

// Writes `entry` back under `id`, or removes the id when the entry is empty.
void storeEntry(WeekEdits& edits, const std::string& id, Json entry) {
  // An empty entry is erased rather than stored, so a session whose edits all cancel out has no
  // entry and reads as unedited.
  if (entry.empty()) {
    edits.sessions.erase(id);
  } else {
    edits.sessions[id] = std::move(entry);
  }
}

// A missing entry, or one that is not an object, starts from an empty object, so the merge never
// writes keys into a non-object value.
Json currentEntry(const WeekEdits& edits, const std::string& id) {
  const Json* entry = entryOf(edits, id);
  return entry && entry->is_object() ? *entry : Json::object();
}

WeekEdits removeAdded(const WeekEdits& edits, const SessionRef& session) {
  WeekEdits out = edits;
  // Both the `added` item and any entry keyed by the same id go, so no patch outlives the removed
  // session.
  if (auto i = addedIndex(out, session.id)) out.added.erase(out.added.begin() + static_cast<std::ptrdiff_t>(*i));
  out.sessions.erase(session.id);
  return out;
}

}  // namespace

WeekEdits patchSession(const WeekEdits& edits, const SessionRef& session, const Json& patch) {
  Json entry = currentEntry(edits, session.id);
  // Patch keys overwrite the entry's keys one level deep; a non-object patch adds nothing, but the
  // clean-up below still runs.
  if (patch.is_object())
    for (auto it = patch.begin(); it != patch.end(); ++it) entry[it.key()] = it.value();

  // Null values mark keys to remove; they are collected first because erasing from the object
  // while iterating it would invalidate the iterator.
  std::vector<std::string> dropped;
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.value().is_null()) dropped.push_back(it.key());
  for (const auto& key : dropped) entry.erase(key);
  // A session moved back to its own day is no longer moved.
  if (auto it = entry.find("date");
      it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == session.plannedDate)
    entry.erase(it);

  WeekEdits out = edits;
  storeEntry(out, session.id, std::move(entry));
  return out;
}

WeekEdits moveSession(const WeekEdits& edits, const SessionRef& session, const std::string& date) {
  // Added sessions keep their day in their own `added` item, so both `date` and `plannedDate` are
  // rewritten there and no entry is made.
  if (auto i = addedIndex(edits, session.id)) {
    if (edits.added[*i].value("date", std::string()) == date) return edits;
    WeekEdits out = edits;
    out.added[*i]["date"] = date;
    out.added[*i]["plannedDate"] = date;
    return out;
  }
  // For a generated session, moving to its `plannedDate` patches a `date` that `patchSession` then
  // drops, so a session moved away and back ends with no `date` key.
  if (session.date == date) return edits;
  return patchSession(edits, session, Json{{"date", date}});
}

WeekEdits swapSessions(const WeekEdits& edits, const SessionRef& first, const SessionRef& second) {
  // Both target days come from the refs as passed, so the second move uses the day `first` had
  // before the first move; e.g. first on Tuesday and second on Thursday end on Thursday and
  // Tuesday.
  return moveSession(moveSession(edits, first, second.date), second, first.date);
}

WeekEdits deleteSession(const WeekEdits& edits, const SessionRef& session) {
  if (addedIndex(edits, session.id)) return removeAdded(edits, session);
  // A generated session cannot leave the generated week, so it keeps an entry with `deleted: true`
  // instead.
  return patchSession(edits, session, Json{{"deleted", true}});
}

WeekEdits saveSessionEdit(const WeekEdits& edits, const SessionRef& session, const Json& patch) {
  return patchSession(edits, session, patch);
}

WeekEdits resetSession(const WeekEdits& edits, const SessionRef& session) {
  if (addedIndex(edits, session.id)) return removeAdded(edits, session);
  WeekEdits out = edits;
  // The whole entry goes, including any `choice`, so the next generation falls back to the plan's
  // default variant.
  out.sessions.erase(session.id);
  return out;
}

WeekEdits addSession(const WeekEdits& edits, const model::PlannedSession& session) {
  WeekEdits out = edits;
  out.added.push_back(model::toJson(session));
  return out;
}

WeekEdits setSessionChoice(const WeekEdits& edits, const std::string& sessionId, const std::optional<Json>& choice) {
  Json entry = currentEntry(edits, sessionId);
  // The old choice is always removed first, so an empty optional just clears it; if nothing else
  // was in the entry, `storeEntry` removes the id.
  entry.erase("choice");
  if (choice) {
    entry.erase("title");
    entry.erase("workout");
    entry["choice"] = *choice;
  }
  WeekEdits out = edits;
  storeEntry(out, sessionId, std::move(entry));
  return out;
}

WeekEdits resetWeek(const WeekEdits& edits) { return emptyWeekEdits(edits.weekStart); }

std::expected<Json, std::string> readChoice(const Json& value) {
  // Every failure returns this one message, whatever rule was broken.
  const std::string bad = "a choice needs a `type` and either a `format` (0–6) or a `long` variant";
  if (!value.is_object()) return std::unexpected(bad);
  auto type = value.find("type");
  if (type == value.end() || !type->is_string() || !model::parseSessionKind(type->get_ref<const std::string&>()))
    return std::unexpected(bad);
  Json out = Json::object();
  out["type"] = *type;

  auto format = value.find("format");
  auto longVariant = value.find("long");
  bool hasFormat = format != value.end() && !format->is_null();
  bool hasLong = longVariant != value.end() && !longVariant->is_null();
  // Exactly one of the two may be set; a null value counts as absent, so a null `format` with
  // `long` set to "easy" passes as a long variant.
  if (hasFormat == hasLong) return std::unexpected(bad);
  if (hasFormat) {
    if (!format->is_number_integer() || format->get<long long>() < 0 || format->get<long long>() > 6)
      return std::unexpected(bad);
    // The output holds only `type` plus `format` or `long`; any other keys of the input are
    // dropped.
    out["format"] = format->get<long long>();
  } else {
    if (!longVariant->is_string()) return std::unexpected(bad);
    if (!model::parseLongVariant(longVariant->get_ref<const std::string&>())) return std::unexpected(bad);
    out["long"] = *longVariant;
  }
  return out;
}

}  // namespace tarvolen::edits
