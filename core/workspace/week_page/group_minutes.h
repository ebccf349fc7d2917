#pragma once
// What a session's minutes train: runs split by the zone group of each step,
// a race, a ride and a gym session counted whole in their own group.
#include <optional>
#include <string_view>

#include "core/json_fwd.h"
#include "core/model/planned_session.h"
#include "core/model/workouts/zone_paces.h"
#include "core/model/workouts/zones.h"

namespace tarvolen::week_page {

// Minutes per group of a session, a day or a week.
struct GroupMinutes {
  double speed = 0;
  double threshold = 0;
  double marathon = 0;
  double endurance = 0;
  double race = 0;
  double cycling = 0;
  double strength = 0;

  // Speed + threshold + marathon + endurance: the minutes of training runs.
  double trainingRun() const { return speed + threshold + marathon + endurance; }
  // Training runs and races.
  double running() const { return trainingRun() + race; }
  double of(model::ZoneGroup group) const;
  GroupMinutes& operator+=(const GroupMinutes& other);
};

// A ride (commutes too) counts as cycling, a gym session as strength, a race
// as race; a run without steps counts whole as endurance; a run with steps
// counts each flattened step's minutes (timed steps as written, distance steps
// at the zone's middle pace) in its zone's group.
GroupMinutes sessionGroupMinutes(const model::PlannedSession& session, const model::ZonePaces& paces);

// The largest of speed, threshold and marathon that has minutes (the first of
// equals in that order); none when none has.
std::optional<model::ZoneGroup> mainGroup(const GroupMinutes& minutes);

// "Interval pace raises aerobic power (VO2max); …" for each of the four run groups.
std::string_view groupDescription(model::ZoneGroup group);

// {"speed", "threshold", "marathon", "endurance", "race", "cycling", "strength"} in minutes to 0.1.
Json toJson(const GroupMinutes& minutes);

}  // namespace tarvolen::week_page
