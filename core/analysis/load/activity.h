#pragma once
// An activity as the planner works with it: built from a stored activity row,
// with its sport group, and with its effort possibly filled in from Garmin's
// training load or from heart rate (in memory only; stored rows never change).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/activity.h"

namespace tarvolen::load {

// Every sport type falls into one of these groups; loads and km are counted per group.
enum class SportGroup { Run, Ride, Swim, Strength, Other };

// Where an activity's Relative Effort came from.
enum class EffortSource { None, Strava, Garmin, HeartRate };

struct Activity {
  std::string id;
  std::string startLocal;  // local wall time YYYY-MM-DDTHH:MM:SS
  SportGroup sport = SportGroup::Other;
  std::string sourceSportType;
  std::string name;
  double distanceM = 0;
  double movingTimeS = 0;
  double elapsedTimeS = 0;
  double elevationGainM = 0;
  std::optional<double> avgSpeedMps;
  std::optional<double> relativeEffort;
  EffortSource effortSource = EffortSource::None;
  bool isCommute = false;
  bool isTrainer = false;
  std::optional<double> trainingLoad;  // Garmin's training load
  std::optional<double> avgHr;
  std::optional<double> maxHr;
  std::optional<std::vector<double>> hrZonesS;
  std::optional<std::string> source;

  // The activity's date: the first 10 characters of its start.
  std::string date() const { return startLocal.substr(0, 10); }

  bool operator==(const Activity&) const = default;
};

// The planner's form of a stored row: missing distance and times read as 0,
// the elapsed time falls back to the moving time, and a row's own Relative
// Effort is marked as coming from Strava.
Activity toActivity(const records::ActivityRow& row);

SportGroup sportGroupOf(std::string_view sportType);
std::string_view sportGroupName(SportGroup group);
std::optional<SportGroup> sportGroupFromName(std::string_view name);

std::string_view effortSourceName(EffortSource source);  // "" for None
std::optional<EffortSource> effortSourceFromName(std::string_view name);

// Recording errors and motorised activities: more than 16 hours moving, or an
// average speed above the ceiling of the stored sport type. They count in no
// load or volume figure.
bool isExcluded(const Activity& activity);

}  // namespace tarvolen::load
