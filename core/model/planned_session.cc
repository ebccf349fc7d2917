/*
 * Gives planned sessions their text keys, their week order and their JSON form. sportKey and
 * parseSport translate Sport in both directions. weekOrder and sortWeek rank sessions by date,
 * then sport, then id, with the enum's numeric value as the sport rank. plannedSessionFromJson
 * reads through a FieldReader and runs each extra check only while the reader is still ok, so the
 * first failure is the one reported.
 */
#include "core/model/planned_session.h"

#include <algorithm>
#include <tuple>

#include "core/calendar/dates.h"
#include "core/json.h"
#include "core/model/workout_json.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::model {

std::string_view sportKey(Sport sport) {
  switch (sport) {
    case Sport::Run:
      return "run";
    case Sport::Gym:
      return "gym";
    case Sport::Ride:
      return "ride";
  }
  // Reached only for a value outside the enum, which falls back to "run".
  return "run";
}

std::optional<Sport> parseSport(std::string_view key) {
  // Matches by comparing against sportKey, so every key that sportKey produces parses back to its
  // sport.
  for (Sport s : {Sport::Run, Sport::Gym, Sport::Ride})
    if (sportKey(s) == key) return s;
  return std::nullopt;
}

WeekOrder weekOrder(std::string date, std::optional<Sport> sport, std::string id) {
  // Run, Gym and Ride rank 0, 1 and 2 by declaration order, so rank 3 sorts an absent sport last.
  constexpr int kUnknownSport = 3;  // after run, gym and ride
  return {std::move(date), sport ? static_cast<int>(*sport) : kUnknownSport, std::move(id)};
}

void sortWeek(std::vector<PlannedSession>& sessions) {
  // The order of weekOrder, compared in place rather than on copies of the texts.
  std::stable_sort(sessions.begin(), sessions.end(), [](const PlannedSession& a, const PlannedSession& b) {
    // Dates are compared as text, which for YYYY-MM-DD strings is day order; a session always has
    // a sport, so rank 3 never arises here.
    int rankA = static_cast<int>(a.sport), rankB = static_cast<int>(b.sport);
    return std::tie(a.date, rankA, a.id) < std::tie(b.date, rankB, b.id);
  });
}

Json toJson(const PlannedSession& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["date"] = s.date;
  j["plannedDate"] = s.plannedDate;
  j["sport"] = sportKey(s.sport);
  j["type"] = sessionKindKey(s.type);
  j["title"] = s.title;
  j["km"] = s.km;
  j["durationS"] = s.durationS;
  j["load"] = s.load;
  if (s.workout) j["workout"] = toJson(*s.workout);
  records::putIfPresent(j, "blockId", s.blockId);
  records::putIfPresent(j, "note", s.note);
  records::putIfPresent(j, "raceId", s.raceId);
  if (s.chosen) j["chosen"] = true;
  if (s.edited) j["edited"] = true;
  if (s.added) j["added"] = true;
  return j;
}

std::expected<PlannedSession, std::string> plannedSessionFromJson(const Json& json) {
  records::FieldReader r(json);
  PlannedSession s;
  s.id = r.text("id");
  s.date = r.text("date");
  // The date is only checked: the text is kept exactly as read.
  if (r.ok() && !calendar::parseDate(s.date)) r.fail("invalid field `date`: not a YYYY-MM-DD date");
  s.plannedDate = r.text("plannedDate");
  if (r.ok() && !calendar::parseDate(s.plannedDate)) r.fail("invalid field `plannedDate`: not a YYYY-MM-DD date");
  std::string sport = r.text("sport");
  if (r.ok()) {
    if (auto v = parseSport(sport)) s.sport = *v;
    else r.fail("invalid field `sport`: unknown sport '" + sport + "'");
  }
  std::string type = r.text("type");
  if (r.ok()) {
    if (auto v = parseSessionKind(type)) s.type = *v;
    else r.fail("invalid field `type`: unknown session kind '" + type + "'");
  }
  s.title = r.text("title");
  s.km = r.number("km");
  s.durationS = r.integer("durationS");
  s.load = r.integer("load");
  s.workout = r.optionalRecord("workout", workoutFromJson);
  s.blockId = r.optionalText("blockId");
  s.note = r.optionalText("note");
  s.raceId = r.optionalText("raceId");
  // Absent flags read as false, matching toJson, which writes them only when true, so writing and
  // reading back keeps them.
  s.chosen = r.optionalBoolean("chosen").value_or(false);
  s.edited = r.optionalBoolean("edited").value_or(false);
  s.added = r.optionalBoolean("added").value_or(false);
  return r.finish(std::move(s));
}

}  // namespace tarvolen::model
