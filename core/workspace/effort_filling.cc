/*
 * Derives what an activity's filled effort depends on: a maximum heart rate from the settings, a
 * resting rate from the health days, and factors computed from the whole list with both. It then
 * fills each activity with them.
 */
#include "core/workspace/effort_filling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/analysis/load/effort_fill.h"

namespace tarvolen::workspace {

namespace {
constexpr double kDefaultRestingHr = 60;
constexpr double kDefaultMaxHr = 190;
constexpr double kMinRestingHr = 25;  // lower readings are sensor faults
}  // namespace

double restingHrForEffort(const std::vector<records::HealthDay>& days) {
  std::vector<double> rates;
  for (const records::HealthDay& d : days) {
    if (d.restingHr && *d.restingHr > kMinRestingHr) rates.push_back(*d.restingHr);
  }
  if (rates.empty()) return kDefaultRestingHr;
  std::sort(rates.begin(), rates.end());
  // With an even count this takes the upper of the two middle values: rates 50, 55, 58 and 62 give
  // 58.
  return rates[rates.size() / 2];
}

double maxHrForEffort(const shell::Settings& settings) {
  auto it = settings.find("hr_max");
  if (it == settings.end() || it->second.empty()) return kDefaultMaxHr;
  const char* text = it->second.c_str();
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // The whole text must be a finite number: "185 bpm" or "inf" each give the default, while strtod
  // still accepts leading spaces.
  if (end == text || *end != '\0' || !std::isfinite(value)) return kDefaultMaxHr;
  return value;
}

std::vector<load::Activity> filledEfforts(std::vector<load::Activity> activities, const shell::Settings& settings,
                                          const std::vector<records::HealthDay>& days) {
  EffortInputs inputs = effortInputs(activities, settings, days);
  for (load::Activity& a : activities) load::fillEffort(a, inputs.factors, inputs.maxHr, inputs.restHr);
  return activities;
}

EffortInputs effortInputs(const std::vector<load::Activity>& activities, const shell::Settings& settings,
                          const std::vector<records::HealthDay>& days) {
  EffortInputs inputs;
  inputs.maxHr = maxHrForEffort(settings);
  inputs.restHr = restingHrForEffort(days);
  // Factors come last because they use both rates, and they are computed from the list as passed,
  // before any activity in it is filled.
  inputs.factors = load::effortFactors(activities, inputs.maxHr, inputs.restHr);
  return inputs;
}

load::Activity filledEffort(load::Activity activity, const EffortInputs& inputs) {
  load::fillEffort(activity, inputs.factors, inputs.maxHr, inputs.restHr);
  return activity;
}

}  // namespace tarvolen::workspace
