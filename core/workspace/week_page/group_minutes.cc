/*
 * Turns planned sessions into minutes per training group and combines them. sessionGroupMinutes
 * splits one session, and += adds sessions together into a day or a week. mainGroup picks the
 * leading quality group, and groupDescription gives its sentence. toJson rounds every field for
 * output. GroupMinutes is a plain value type, and a default one is all zeros, so it can be used as
 * a starting sum.
 */
#include "core/workspace/week_page/group_minutes.h"

#include <array>

#include "core/json.h"
#include "core/model/workouts/quality_summary.h"
#include "core/numbers/rounding.h"

namespace tarvolen::week_page {

// Only the four run groups can be read by group; race, cycling and strength are reached through
// their fields. The 0 after the switch covers a value outside the listed enum members.
double GroupMinutes::of(model::ZoneGroup group) const {
  switch (group) {
    case model::ZoneGroup::Speed: return speed;
    case model::ZoneGroup::Threshold: return threshold;
    case model::ZoneGroup::Marathon: return marathon;
    case model::ZoneGroup::Endurance: return endurance;
  }
  return 0;
}

GroupMinutes& GroupMinutes::operator+=(const GroupMinutes& o) {
  speed += o.speed;
  threshold += o.threshold;
  marathon += o.marathon;
  endurance += o.endurance;
  race += o.race;
  cycling += o.cycling;
  strength += o.strength;
  return *this;
}

// Rides and gym sessions return early with their whole duration, so their type and workout are
// never looked at.
GroupMinutes sessionGroupMinutes(const model::PlannedSession& session, const model::ZonePaces& paces) {
  GroupMinutes out;
  // Seconds become fractional minutes, for example 2700 s gives 45.0.
  double minutes = static_cast<double>(session.durationS) / 60;
  switch (session.sport) {
    case model::Sport::Ride: out.cycling = minutes; return out;
    case model::Sport::Gym: out.strength = minutes; return out;
    case model::Sport::Run: break;
  }
  // A race counts whole as race minutes, even if it has workout steps.
  if (session.type == model::SessionKind::Race) {
    out.race = minutes;
  } else if (session.workout && !session.workout->steps.empty()) {
    // With steps, the minutes come from the workout and the paces rather than from durationS, so
    // the group total can differ from the session's duration. The array is read by each group's
    // enum value.
    std::array<double, 4> groups = model::zoneGroupMinutes(*session.workout, paces);
    out.speed = groups[static_cast<int>(model::ZoneGroup::Speed)];
    out.threshold = groups[static_cast<int>(model::ZoneGroup::Threshold)];
    out.marathon = groups[static_cast<int>(model::ZoneGroup::Marathon)];
    out.endurance = groups[static_cast<int>(model::ZoneGroup::Endurance)];
  } else {
    // A run with no workout, or a workout with no steps, counts its whole duration as endurance.
    out.endurance = minutes;
  }
  return out;
}

std::optional<model::ZoneGroup> mainGroup(const GroupMinutes& minutes) {
  std::optional<model::ZoneGroup> best;
  // Endurance is not a candidate. The strict > keeps the earlier of equal groups, so 10 min of
  // speed and 10 min of threshold give Speed.
  for (model::ZoneGroup g : {model::ZoneGroup::Speed, model::ZoneGroup::Threshold, model::ZoneGroup::Marathon}) {
    if (minutes.of(g) > 0 && (!best || minutes.of(g) > minutes.of(*best))) best = g;
  }
  return best;
}

std::string_view groupDescription(model::ZoneGroup group) {
  switch (group) {
    case model::ZoneGroup::Speed:
      return "Interval pace raises aerobic power (VO2max); repetitions sharpen speed and running economy.";
    case model::ZoneGroup::Threshold: return "Raises the pace you can hold for about an hour (lactate clearance).";
    case model::ZoneGroup::Marathon: return "Practises goal race pace, and fuelling at it.";
    case model::ZoneGroup::Endurance:
      return "Builds the aerobic base and resistance to injury; long runs build endurance.";
  }
  return "";
}

Json toJson(const GroupMinutes& m) {
  // To 0.1 minute: the pace model's last bits may differ between builds.
  auto r = [](double x) { return numbers::roundToDecimals(x, 1); };
  return Json{{"speed", r(m.speed)},       {"threshold", r(m.threshold)}, {"marathon", r(m.marathon)},
              {"endurance", r(m.endurance)}, {"race", r(m.race)},         {"cycling", r(m.cycling)},
              {"strength", r(m.strength)}};
}

}  // namespace tarvolen::week_page
