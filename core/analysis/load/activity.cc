/*
 * Maps stored sport-type strings to the planner's sport groups, converts stored rows into
 * activities, and translates sport groups and effort sources to and from their short names. Each
 * lookup is a linear scan of a small constant table with exact, case-sensitive matching.
 * isExcluded flags an activity that moved for more than 16 hours, or whose average speed exceeds
 * the ceiling listed for its stored sport type.
 */
#include "core/analysis/load/activity.h"

#include <array>
#include <utility>

namespace tarvolen::load {

namespace {

// 57,600 s is 16 × 3600; the test is strictly greater, so exactly 16 hours still counts.
constexpr double kMaxMovingTimeS = 57'600;  // 16 hours

struct NamedGroup {
  std::string_view sportType;
  SportGroup group;
};

// Sport types not listed here, such as Walk or Hike, fall into Other.
constexpr std::array kSportTypes{
    NamedGroup{"Run", SportGroup::Run},
    NamedGroup{"TrailRun", SportGroup::Run},
    NamedGroup{"VirtualRun", SportGroup::Run},
    NamedGroup{"Ride", SportGroup::Ride},
    NamedGroup{"VirtualRide", SportGroup::Ride},
    NamedGroup{"MountainBikeRide", SportGroup::Ride},
    NamedGroup{"GravelRide", SportGroup::Ride},
    NamedGroup{"Velomobile", SportGroup::Ride},
    NamedGroup{"Swim", SportGroup::Swim},
    NamedGroup{"WeightTraining", SportGroup::Strength},
    NamedGroup{"Workout", SportGroup::Strength},
    NamedGroup{"Crossfit", SportGroup::Strength},
    NamedGroup{"HighIntensityIntervalTraining", SportGroup::Strength},
    NamedGroup{"HIIT", SportGroup::Strength},
};

struct SpeedCeiling {
  std::string_view sportType;
  double maxMps;
};

// Ceilings in m/s are keyed by the stored sport type, not the group, so Walk and Hike get one even
// though their group is Other, while VirtualRun and VirtualRide have none.
constexpr std::array kSpeedCeilings{
    SpeedCeiling{"Run", 7},       SpeedCeiling{"TrailRun", 7},
    SpeedCeiling{"Walk", 4},      SpeedCeiling{"Hike", 4},
    SpeedCeiling{"Rowing", 6},    SpeedCeiling{"Kayaking", 6},
    SpeedCeiling{"Canoeing", 6},  SpeedCeiling{"Swim", 3},
    SpeedCeiling{"Ride", 20},     SpeedCeiling{"MountainBikeRide", 20},
    SpeedCeiling{"GravelRide", 20},
};

// A group and its name map both ways through this one table.
constexpr std::array<std::pair<SportGroup, std::string_view>, 5> kGroupNames{{
    {SportGroup::Run, "run"},
    {SportGroup::Ride, "ride"},
    {SportGroup::Swim, "swim"},
    {SportGroup::Strength, "strength"},
    {SportGroup::Other, "other"},
}};

// None has no entry, so it has no name and no name parses to it.
constexpr std::array<std::pair<EffortSource, std::string_view>, 3> kSourceNames{{
    {EffortSource::Strava, "strava"},
    {EffortSource::Garmin, "garmin"},
    {EffortSource::HeartRate, "hr"},
}};

}  // namespace

Activity toActivity(const records::ActivityRow& row) {
  Activity a;
  a.id = row.id;
  a.startLocal = row.startLocal;
  a.sport = sportGroupOf(row.sportType);
  a.sourceSportType = row.sportType;
  a.name = row.name;
  a.distanceM = row.distanceM.value_or(0);
  a.movingTimeS = row.movingTimeS.value_or(0);
  // A missing elapsed time takes the moving time, which may itself have fallen back to 0.
  a.elapsedTimeS = row.elapsedTimeS.value_or(a.movingTimeS);
  a.elevationGainM = row.elevationGainM.value_or(0);
  a.avgSpeedMps = row.avgSpeedMps;
  a.relativeEffort = row.relativeEffort;
  a.effortSource = row.relativeEffort ? EffortSource::Strava : EffortSource::None;
  a.isCommute = row.isCommute;
  a.isTrainer = row.isTrainer;
  a.trainingLoad = row.trainingLoad;
  a.avgHr = row.avgHr;
  a.maxHr = row.maxHr;
  a.hrZonesS = row.hrZonesS;
  a.source = row.source;
  return a;
}

SportGroup sportGroupOf(std::string_view sportType) {
  for (const auto& entry : kSportTypes) {
    if (entry.sportType == sportType) return entry.group;
  }
  return SportGroup::Other;
}

std::string_view sportGroupName(SportGroup group) {
  for (const auto& [g, name] : kGroupNames) {
    if (g == group) return name;
  }
  // Every group is in the table, so the scan returns before this line.
  return "other";
}

std::optional<SportGroup> sportGroupFromName(std::string_view name) {
  for (const auto& [g, n] : kGroupNames) {
    if (n == name) return g;
  }
  return std::nullopt;
}

std::string_view effortSourceName(EffortSource source) {
  for (const auto& [s, name] : kSourceNames) {
    if (s == source) return name;
  }
  return "";
}

std::optional<EffortSource> effortSourceFromName(std::string_view name) {
  for (const auto& [s, n] : kSourceNames) {
    if (n == name) return s;
  }
  return std::nullopt;
}

bool isExcluded(const Activity& activity) {
  if (activity.movingTimeS > kMaxMovingTimeS) return true;
  // Without an average speed, only the time limit applies.
  if (!activity.avgSpeedMps) return false;
  for (const auto& ceiling : kSpeedCeilings) {
    // The first ceiling matching the stored sport type decides, and a type with no ceiling is
    // never excluded for speed; e.g. a Ride averaging 22 m/s is excluded, one at 20 m/s is not.
    if (ceiling.sportType == activity.sourceSportType) return *activity.avgSpeedMps > ceiling.maxMps;
  }
  return false;
}

}  // namespace tarvolen::load
