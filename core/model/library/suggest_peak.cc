/*
 * Estimates the peak weekly km to suggest, together with a readable reason. currentVolume averages
 * recent weekly km. suggestPeak takes its starting figure from a goal time if one is given, else
 * from current volume, else from a default. When a current volume is known, that volume then
 * bounds the result. peakHint joins the suggestion and the volume into one sentence.
 */
#include "core/model/library/suggest_peak.h"

#include <cmath>

#include "core/checks/check_text.h"
#include "core/checks/plan_rules.h"
#include "core/model/library/recipes.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model::library {

namespace {
constexpr double kDefaultVolumeKm = 40;
constexpr double kRise = 1.3;
constexpr double kMaxRise = 1.6;
constexpr double kRiegelExponent = 1.06;
}  // namespace

std::optional<double> currentVolume(const std::map<std::string, double>& actualKm, calendar::Day today) {
  calendar::Day thisWeek = calendar::weekStartOf(today);
  double sum = 0;
  int n = 0;
  // Looks back over the four week starts before this week, keyed by ISO date. Missing weeks are
  // skipped rather than counted as zero, so weeks of 30 and 40 km with two gaps average to 35.
  for (int back = 1; back <= 4; ++back) {
    auto it = actualKm.find(calendar::toIso(calendar::addWeeks(thisWeek, -back)));
    if (it == actualKm.end()) continue;
    sum += it->second;
    ++n;
  }
  if (n == 0) return std::nullopt;
  return numbers::roundHalfUp(sum / n);
}

PeakSuggestion suggestPeak(DistanceClass distance, std::optional<double> currentKm, std::optional<double> goalTimeS) {
  PeakSuggestion s;
  if (goalTimeS) {
    // The goal time is scaled up to a marathon time by the ratio of the nominal distances raised
    // to 1.06. That time sets a typical marathon peak, which the distance's factor then scales
    // down.
    double marathonTime =
        *goalTimeS * std::pow(distanceClassInfo(DistanceClass::Marathon).nominalM / distanceClassInfo(distance).nominalM,
                              kRiegelExponent);
    s.km = checks::typicalMarathonPeakKm(marathonTime) * typicalPeakFactor(distance);
    s.reason = "typical peak for your goal time (rule of thumb)";
  } else if (currentKm) {
    s.km = *currentKm * kRise;
    s.reason = "30 % above your current volume";
  } else {
    s.km = kDefaultVolumeKm * kRise;
    s.reason = "a moderate default";
  }
  // With a current volume of 30 km, a figure of 60 is cut to 48 and the cap is appended to the
  // reason. A figure below 30 is raised to 30 and its reason is replaced.
  if (currentKm) {
    if (s.km > *currentKm * kMaxRise) {
      s.km = *currentKm * kMaxRise;
      s.reason += ", capped at 60 % above your current " + checks::whole(*currentKm) + " km/week";
    } else if (s.km < *currentKm) {
      s.km = *currentKm;
      s.reason = "your current volume";
    }
  }
  // The rounding comes after the bounds, so the last step always leaves a multiple of 5.
  s.km = numbers::roundToStep(s.km, 5);
  return s;
}

std::string peakHint(const PeakSuggestion& suggestion, std::optional<double> currentKm) {
  std::string hint = "Suggested peak: " + checks::whole(suggestion.km) + " km (" + suggestion.reason + ").";
  if (currentKm) hint += " Current volume: " + checks::whole(*currentKm) + " km/week (last 4 weeks).";
  return hint;
}

}  // namespace tarvolen::model::library
