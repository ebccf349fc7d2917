#include "core/analysis/load/load_model.h"

#include <algorithm>

#include "core/analysis/load/median.h"

namespace tarvolen::load {

namespace {

constexpr double kMinCalibrationSeconds = 600;
constexpr double kMinRideSeconds = 2'700;  // short rides are mostly errands
constexpr double kReferenceRunPerMin = 0.8;
constexpr double kMinRunScale = 0.5;
constexpr double kMaxRunScale = 2;

}  // namespace

namespace {
template <class Rates>
auto* slotOf(Rates& rates, std::string_view zone) {
  if (zone == "E") return &rates.E;
  if (zone == "jog") return &rates.jog;
  if (zone == "M") return &rates.M;
  if (zone == "H") return &rates.H;
  if (zone == "T") return &rates.T;
  if (zone == "I") return &rates.I;
  if (zone == "R") return &rates.R;
  if (zone == "test") return &rates.test;
  if (zone == "hill") return &rates.hill;
  return static_cast<decltype(&rates.E)>(nullptr);
}
}  // namespace

double* runRateSlot(RunRates& rates, std::string_view zone) { return slotOf(rates, zone); }

std::optional<double> runRate(const RunRates& rates, std::string_view zone) {
  const double* slot = slotOf(rates, zone);
  if (slot == nullptr) return std::nullopt;
  return *slot;
}

LoadModel loadModel(const std::vector<Activity>& activities, const LoadModel& defaults) {
  std::vector<double> runs, rides, commutes, gym;
  for (const Activity& a : activities) {
    // A recording error or a car trip must not set anyone's rates.
    if (isExcluded(a) || !a.relativeEffort || a.movingTimeS <= kMinCalibrationSeconds) continue;
    double perMin = *a.relativeEffort / (a.movingTimeS / 60);
    switch (a.sport) {
      case SportGroup::Run: runs.push_back(perMin); break;
      case SportGroup::Ride:
        if (a.isCommute) {
          commutes.push_back(perMin);
        } else if (a.movingTimeS > kMinRideSeconds) {
          rides.push_back(perMin);
        }
        break;
      case SportGroup::Strength: gym.push_back(perMin); break;
      case SportGroup::Swim:
      case SportGroup::Other: break;
    }
  }

  LoadModel model = defaults;
  double scale = 1;
  if (std::optional<double> r = median(runs)) scale = std::clamp(*r / kReferenceRunPerMin, kMinRunScale, kMaxRunScale);
  for (std::string_view zone : kRunZoneKeys) *runRateSlot(model.run, zone) *= scale;
  model.ridePerMin = median(rides).value_or(defaults.ridePerMin);
  model.commutePerMin = median(commutes).value_or(defaults.commutePerMin);
  model.gymPerMin = median(gym).value_or(defaults.gymPerMin);
  return model;
}

}  // namespace tarvolen::load
