/*
 * Calibrates per-minute load rates from the athlete's activities by collecting effort-per-minute
 * samples by kind and taking their medians. LoadRateSamples keeps four ascending lists: runs,
 * longer non-commute rides, commutes and gym. add and remove can therefore change one activity
 * without resorting. model turns the lists into a LoadModel, and loadModel is the one-shot path
 * over a whole list. Run samples only scale the zone rates; the other kinds replace their rate.
 * slotOf maps zone keys onto RunRates fields for both reading and writing.
 */
#include "core/analysis/load/load_model.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/analysis/load/median.h"

namespace tarvolen::load {

namespace {

constexpr double kMinCalibrationSeconds = 600;
constexpr double kMinRideSeconds = 2'700;  // short rides are mostly errands
// A median run effort of this much per minute leaves the default run rates unchanged.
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
  // An unknown key gives a null pointer of the field pointer's type, so every branch returns the
  // same type.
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
  return LoadRateSamples(activities).model(defaults);
}

LoadRateSamples::LoadRateSamples(std::span<const Activity> activities) {
  double perMin = 0;
  for (const Activity& a : activities)
    if (std::vector<double>* samples = samplesOf(a, perMin)) samples->push_back(perMin);
  for (std::vector<double>* samples : {&runs_, &rides_, &commutes_, &gym_})
    std::sort(samples->begin(), samples->end());
}

std::vector<double>* LoadRateSamples::samplesOf(const Activity& a, double& perMin) {
  // A recording error or a car trip must not set anyone's rates.
  if (isExcluded(a) || !a.relativeEffort || a.movingTimeS <= kMinCalibrationSeconds) return nullptr;
  // E.g. effort 60 over 3,000 s (50 minutes) gives 1.2; movingTimeS is above 600 here, so the
  // divisor is never 0.
  perMin = *a.relativeEffort / (a.movingTimeS / 60);
  switch (a.sport) {
    case SportGroup::Run: return &runs_;
    case SportGroup::Ride:
      // Commutes count at any length; other rides need more than 45 minutes.
      if (a.isCommute) return &commutes_;
      if (a.movingTimeS > kMinRideSeconds) return &rides_;
      return nullptr;
    case SportGroup::Strength: return &gym_;
    case SportGroup::Swim:
    // Swim and other activities calibrate nothing.
    case SportGroup::Other: break;
  }
  return nullptr;
}

void LoadRateSamples::add(const Activity& activity) {
  double perMin = 0;
  // upper_bound keeps the list ascending, placing a value after any equal ones.
  if (std::vector<double>* samples = samplesOf(activity, perMin))
    samples->insert(std::upper_bound(samples->begin(), samples->end(), perMin), perMin);
}

void LoadRateSamples::remove(const Activity& activity) {
  double perMin = 0;
  std::vector<double>* samples = samplesOf(activity, perMin);
  if (!samples) return;
  // The very sample (its bits), so that of 0 and −0 the right one goes.
  auto [from, to] = std::equal_range(samples->begin(), samples->end(), perMin);
  auto it = std::find_if(
      from, to, [&](double v) { return std::bit_cast<std::uint64_t>(v) == std::bit_cast<std::uint64_t>(perMin); });
  // An activity whose sample was never added finds no equal bits and leaves the lists untouched.
  if (it != to) samples->erase(it);
}

LoadModel LoadRateSamples::model(const LoadModel& defaults) const {
  LoadModel model = defaults;
  double scale = 1;
  if (std::optional<double> r = medianOfSorted(runs_))
    scale = std::clamp(*r / kReferenceRunPerMin, kMinRunScale, kMaxRunScale);
  // slotOf knows every key in kRunZoneKeys, so the slot is never null here.
  for (std::string_view zone : kRunZoneKeys) *runRateSlot(model.run, zone) *= scale;
  // Each of these rates becomes its median outright, or stays at the default when its list is
  // empty.
  model.ridePerMin = medianOfSorted(rides_).value_or(defaults.ridePerMin);
  model.commutePerMin = medianOfSorted(commutes_).value_or(defaults.commutePerMin);
  model.gymPerMin = medianOfSorted(gym_).value_or(defaults.gymPerMin);
  return model;
}

}  // namespace tarvolen::load
