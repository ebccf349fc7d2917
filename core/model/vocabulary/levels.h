#pragma once
// Volume levels of a focused run block and what each level sets.
#include <array>
#include <string_view>

#include "core/model/vocabulary/distance_classes.h"

namespace tarvolen::model {

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 5;

// Weekly km thresholds of levels 2..5 for a focus distance.
constexpr std::array<double, 4> levelThresholds(DistanceClass d) {
  switch (d) {
    case DistanceClass::Marathon: return {55, 70, 90, 110};
    case DistanceClass::Half: return {40, 55, 70, 90};
    case DistanceClass::TenK:
    case DistanceClass::FiveK: return {35, 50, 65, 85};
  }
  return {35, 50, 65, 85};
}

// 1 plus the number of thresholds the peak km reaches or passes (1..5).
constexpr int levelBand(DistanceClass d, double peakKm) {
  int level = 1;
  for (double t : levelThresholds(d))
    if (peakKm >= t) ++level;
  return level;
}

struct LevelInfo {
  int level;
  std::string_view name;
  int defaultRunsPerWeek;     // of a focused block
  double marathonLongRunCapKm;  // cap on the marathon long run
};

inline constexpr std::array<LevelInfo, 5> kLevels = {{
    {1, "Starter", 4, 28},
    {2, "Intermediate", 5, 32},
    {3, "Advanced", 6, 34},
    {4, "High", 6, 35},
    {5, "Elite-amateur", 6, 38},
}};

// `level` must be 1..5.
constexpr const LevelInfo& levelInfo(int level) { return kLevels[level - 1]; }

// The time cap of a long run in minutes by focus distance.
constexpr int longRunTimeCapMin(DistanceClass d) {
  switch (d) {
    case DistanceClass::FiveK: return 90;
    case DistanceClass::TenK: return 100;
    case DistanceClass::Half: return 120;
    case DistanceClass::Marathon: return 180;
  }
  return 180;
}

}  // namespace tarvolen::model
