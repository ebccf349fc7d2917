#pragma once
// One session of a derived week (run, gym or ride), as the week generator makes
// it and the user's edits change it. Never stored: recomputed from the plan.
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_fwd.h"
#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"

namespace tarvolen::model {

enum class Sport { Run, Gym, Ride };

// "run", "gym", "ride".
std::string_view sportKey(Sport sport);
std::optional<Sport> parseSport(std::string_view key);

struct PlannedSession {
  std::string id;           // "<weekStart>:run:<day>:<type>", … or a generated "s-…" id
  std::string date;         // the day it now lies on, YYYY-MM-DD
  std::string plannedDate;  // the day the generator put it on
  Sport sport = Sport::Run;
  SessionKind type = SessionKind::Easy;
  std::string title;
  double km = 0;  // rounded to 0.1 km; 0 for gym
  std::int64_t durationS = 0;
  std::int64_t load = 0;
  std::optional<Workout> workout;  // run sessions built from steps
  std::optional<std::string> blockId;
  std::optional<std::string> note;
  std::optional<std::string> raceId;
  bool chosen = false;  // the user picked a variant
  bool edited = false;  // the user changed it
  bool added = false;   // the user added it
  bool operator==(const PlannedSession&) const = default;
};

// Where a session stands in its week: by date, then sport (run, gym, ride; a
// sport the week does not know last), then id.
struct WeekOrder {
  std::string date;
  int sportRank = 0;
  std::string id;
  auto operator<=>(const WeekOrder&) const = default;
};
WeekOrder weekOrder(std::string date, std::optional<Sport> sport, std::string id);
inline WeekOrder weekOrder(const PlannedSession& s) { return weekOrder(s.date, s.sport, s.id); }

// The sessions in week order (stable: equal keys keep their order).
void sortWeek(std::vector<PlannedSession>& sessions);

// Optional fields are omitted when absent; the flags only when true.
Json toJson(const PlannedSession& session);
std::expected<PlannedSession, std::string> plannedSessionFromJson(const Json& json);

}  // namespace tarvolen::model
