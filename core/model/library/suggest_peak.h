#pragma once
// The peak km/week the plan library suggests, with the reason it shows.
#include <map>
#include <optional>
#include <string>

#include "core/calendar/dates.h"
#include "core/model/vocabulary/distance_classes.h"

namespace tarvolen::model::library {

// The average actual running km of the four weeks before this week, over the
// weeks that have data, rounded; none when none do. `actualKm`: week start
// (ISO) -> km.
std::optional<double> currentVolume(const std::map<std::string, double>& actualKm, calendar::Day today);

struct PeakSuggestion {
  double km = 0;  // a multiple of 5
  std::string reason;
};

// With a goal time: the typical peak of the equivalent marathon time (goal ×
// (42,195 ÷ the distance's metres)^1.06) × the distance factor. Without: 1.3 ×
// the current volume, or 1.3 × 40 without one ("a moderate default"). With a
// current volume the peak stays within 1 to 1.6 times it. Rounded to 5 km.
PeakSuggestion suggestPeak(DistanceClass distance, std::optional<double> currentKm, std::optional<double> goalTimeS);

// "Suggested peak: 50 km (a moderate default)." and, with a current volume,
// " Current volume: 38 km/week (last 4 weeks)."
std::string peakHint(const PeakSuggestion& suggestion, std::optional<double> currentKm);

}  // namespace tarvolen::model::library
