#pragma once
// What the athlete has shown of each quality against what the goal needs:
// best efforts, drift and fade from the activity files, and the marathon
// shape, as % of goal level, with the weakest deciding area as the limiter.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/fitness/goals.h"
#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/load/activity.h"
#include "core/analysis/training_profile/qualities.h"

namespace tarvolen::profile {

struct ProfileItem {
  Quality area = Quality::Speed;  // speed, threshold, durability or endurance
  std::string label;
  std::string shown;
  std::string needed;
  std::optional<double> pct;  // % of goal level
  std::vector<std::string> evidence;
  std::string advice;
};

struct TrainingProfile {
  std::vector<ProfileItem> items;   // speed, threshold, durability, endurance
  std::vector<std::size_t> ranked;  // indexes of the items with a percentage, lowest first
  std::span<const Quality> key;     // the limiter areas of the goal's distance
  std::optional<std::size_t> limiter;
  int runsWithMetrics = 0;
  int runsWithoutMetrics = 0;
};

struct ProfileInput {
  std::span<const load::Activity> activities;
  // Each activity's day number (`marathon::activityDays`), or empty to read
  // them from the activities.
  std::span<const std::optional<long>> days;
  const heart_rate::MetricsCache* metrics = nullptr;
  std::string date;
  int windowDays = 91;
  fitness::GoalNeeds goal;
  int shapeWindowDays = 84;
};

TrainingProfile trainingProfile(const ProfileInput& input);

struct QualityLevel {
  std::optional<double> pct;  // round(VDOT ÷ goal VDOT × 1000) ÷ 10, not capped
  std::string shown;
  std::optional<std::string> date;
};

struct QualityLevels {
  QualityLevel vo2max;
  QualityLevel speed;
};

// Over the runs with metrics of the last 91 days: speed from best 1 km times,
// VO2max from best 3 and 5 km times and best 12-minute distances.
QualityLevels qualityLevels(std::span<const load::Activity> activities, const heart_rate::MetricsCache& metrics,
                            const std::string& date, double goalVdot);
// The same with each activity's day number already read.
QualityLevels qualityLevels(std::span<const load::Activity> activities, std::span<const std::optional<long>> days,
                            const heart_rate::MetricsCache& metrics, const std::string& date, double goalVdot);

}  // namespace tarvolen::profile
