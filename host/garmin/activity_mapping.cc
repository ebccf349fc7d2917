/*
 * Turns one Garmin activity JSON object into an ActivityRow. Small readers pull ids, numbers and
 * the type key out while tolerating absent or mistyped fields. kSports translates the type key to
 * a sport name, and kTrainerTypeKeys marks indoor or virtual sessions. isNewCommuteRide then
 * judges a finished row by sport, distance and weekday.
 */
#include "host/garmin/activity_mapping.h"

#include <array>
#include <string>
#include <string_view>

#include "core/calendar/dates.h"

namespace tarvolen::host::garmin {
namespace {

struct SportName {
  std::string_view typeKey;
  std::string_view sportType;
};

// Lookup is a linear scan for an exact, case-sensitive match; each typeKey appears once, so the
// order of entries does not matter.
constexpr SportName kSports[] = {
    {"running", "Run"},
    {"street_running", "Run"},
    {"track_running", "Run"},
    {"indoor_running", "Run"},
    {"treadmill_running", "Run"},
    {"trail_running", "TrailRun"},
    {"virtual_run", "VirtualRun"},
    {"cycling", "Ride"},
    {"road_biking", "Ride"},
    {"gravel_cycling", "Ride"},
    {"cyclocross", "Ride"},
    {"e_bike_fitness", "Ride"},
    {"recumbent_cycling", "Ride"},
    {"bmx", "Ride"},
    {"indoor_cycling", "VirtualRide"},
    {"virtual_ride", "VirtualRide"},
    {"mountain_biking", "MountainBikeRide"},
    {"e_bike_mountain", "MountainBikeRide"},
    {"downhill_biking", "MountainBikeRide"},
    {"lap_swimming", "Swim"},
    {"open_water_swimming", "Swim"},
    {"strength_training", "WeightTraining"},
    {"hiit", "HighIntensityIntervalTraining"},
    {"yoga", "Yoga"},
    {"rowing", "Rowing"},
    {"rowing_v2", "Rowing"},
    {"indoor_rowing", "Rowing"},
    {"kayaking", "Kayaking"},
    {"kayaking_v2", "Kayaking"},
    {"boating", "Sail"},
    {"boating_v2", "Sail"},
    {"walking", "Walk"},
    {"casual_walking", "Walk"},
    {"speed_walking", "Walk"},
    {"hiking", "Hike"},
};

constexpr std::string_view kTrainerTypeKeys[] = {"virtual_run", "virtual_ride", "indoor_cycling", "indoor_running",
                                                 "treadmill_running"};

// Inclusive: a ride of exactly this distance still counts, since only a greater distance is
// rejected.
constexpr double kLongestCommuteMetres = 16500.0;

// Any JSON number, integer or floating, comes back as a double; an absent key or a value of
// another type gives nothing.
std::optional<double> number(const Json& item, const char* key) {
  auto found = item.find(key);
  if (found == item.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

// The first key that holds a number.
std::optional<double> numberOr(const Json& item, const char* key, const char* fallback) {
  if (auto value = number(item, key)) return value;
  return number(item, fallback);
}

std::optional<std::string> activityId(const Json& item) {
  auto found = item.find("activityId");
  if (found == item.end()) return std::nullopt;
  // Unsigned ids are read as uint64 first, so values beyond int64's range keep their exact digits;
  // string ids pass through unchanged.
  if (found->is_number_unsigned()) return std::to_string(found->get<std::uint64_t>());
  if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
  if (found->is_string()) return found->get<std::string>();
  return std::nullopt;
}

std::optional<std::string> typeKeyOf(const Json& item) {
  auto type = item.find("activityType");
  if (type == item.end() || !type->is_object()) return std::nullopt;
  auto key = type->find("typeKey");
  if (key == type->end() || !key->is_string()) return std::nullopt;
  return key->get<std::string>();
}

std::optional<std::vector<double>> heartRateZones(const Json& item) {
  // Zones missing from the object stay 0 once any zone is present: an object with only
  // hrTimeInZone_2 = 300 gives {0, 300, 0, 0, 0}, and an object with no zone at all gives nothing.
  std::vector<double> zones(5, 0.0);
  bool any = false;
  for (int zone = 1; zone <= 5; ++zone) {
    const std::string key = "hrTimeInZone_" + std::to_string(zone);
    if (auto seconds = number(item, key.c_str())) {
      zones[zone - 1] = *seconds;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return zones;
}

}  // namespace

std::string sportTypeOf(std::string_view typeKey) {
  for (const SportName& sport : kSports) {
    if (sport.typeKey == typeKey) return std::string(sport.sportType);
  }
  return std::string(typeKey);
}

std::optional<records::ActivityRow> mapGarminActivity(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  auto id = activityId(item);
  if (!id) return std::nullopt;
  auto start = item.find("startTimeLocal");
  if (start == item.end() || !start->is_string()) return std::nullopt;

  records::ActivityRow row;
  row.id = "garmin:" + *id;
  row.startLocal = start->get<std::string>();
  // Every space becomes 'T', so "YYYY-MM-DD hh:mm:ss" turns into the ISO form
  // "YYYY-MM-DDThh:mm:ss".
  for (char& c : row.startLocal) {
    if (c == ' ') c = 'T';
  }
  const auto typeKey = typeKeyOf(item);
  // Without a usable typeKey the sport is "other"; a missing or non-string name becomes
  // "Activity".
  row.sportType = typeKey ? sportTypeOf(*typeKey) : "other";
  auto name = item.find("activityName");
  row.name = name != item.end() && name->is_string() ? name->get<std::string>() : "Activity";
  row.distanceM = number(item, "distance");
  // Each duration falls back to the plain "duration" when its own key lacks a number; cadence
  // prefers the running value over the biking one.
  row.movingTimeS = numberOr(item, "movingDuration", "duration");
  row.elapsedTimeS = numberOr(item, "elapsedDuration", "duration");
  row.elevationGainM = number(item, "elevationGain");
  row.avgSpeedMps = number(item, "averageSpeed");
  row.maxSpeedMps = number(item, "maxSpeed");
  row.avgCadence = numberOr(item, "averageRunningCadenceInStepsPerMinute", "averageBikingCadenceInRevPerMinute");
  row.calories = number(item, "calories");
  row.isTrainer = false;
  if (typeKey) {
    // isTrainer becomes true when the typeKey equals any entry of kTrainerTypeKeys; without a
    // typeKey it stays false.
    for (std::string_view trainer : kTrainerTypeKeys) row.isTrainer = row.isTrainer || trainer == *typeKey;
  }
  row.trainingLoad = number(item, "activityTrainingLoad");
  row.avgHr = number(item, "averageHR");
  row.maxHr = number(item, "maxHR");
  row.hrZonesS = heartRateZones(item);
  row.source = "garmin";
  return row;
}

bool isNewCommuteRide(const records::ActivityRow& row) {
  if (row.sportType != "Ride" || !row.distanceM || *row.distanceM > kLongestCommuteMetres) return false;
  // The first ten characters are the YYYY-MM-DD part of startLocal. A date that cannot be parsed
  // means the ride is not a commute, and weekday indices 0 to 4 pass.
  const auto day = calendar::parseDate(std::string_view(row.startLocal).substr(0, 10));
  return day && calendar::weekdayIndex(*day) <= 4;
}

}  // namespace tarvolen::host::garmin
