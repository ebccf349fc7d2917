#include "core/model/edits/week_edits_record.h"

#include "core/calendar/dates.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::edits {

namespace {

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool isText(const Json* v) { return v != nullptr && v->is_string(); }

}  // namespace

WeekEdits emptyWeekEdits(const std::string& weekStart) { return WeekEdits{weekStart, {}, {}}; }

std::expected<WeekEdits, std::string> readWeekEdits(const Json& value) {
  if (!value.is_object()) return std::unexpected("week edits must be an object");
  auto edits = records::weekEditsFromJson(value);
  if (!edits) return std::unexpected(edits.error());
  auto day = calendar::parseDate(edits->weekStart);
  if (!day || calendar::weekdayIndex(*day) != 0)
    return std::unexpected("week edits must start on a Monday (got " + edits->weekStart + ")");
  // The map is in id order, so the first offender is the one the store names.
  for (const auto& [id, entry] : edits->sessions)
    if (!entry.is_object()) return std::unexpected("edit for session '" + id + "' must be an object");
  for (const Json& s : edits->added)
    if (!isText(member(s, "id")) || !isText(member(s, "date")))
      return std::unexpected("added sessions need an id and a date");
  return edits;
}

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
    if (choice && !choice->is_null()) out[id] = *choice;
  }
  return out;
}

std::expected<SessionRef, std::string> readSessionRef(const Json& session) {
  const Json* id = member(session, "id");
  const Json* date = member(session, "date");
  if (!isText(id) || !isText(date)) return std::unexpected("a session needs an id and a date");
  SessionRef ref{id->get<std::string>(), date->get<std::string>(), date->get<std::string>()};
  const Json* planned = member(session, "plannedDate");
  if (isText(planned)) ref.plannedDate = planned->get<std::string>();
  return ref;
}

}  // namespace tarvolen::edits
