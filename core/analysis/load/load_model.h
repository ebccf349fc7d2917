#pragma once
// Per-minute load rates with which planned sessions get a load, calibrated on
// the athlete's own activities.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/analysis/load/activity.h"

namespace tarvolen::load {

// Run rates per pace zone.
struct RunRates {
  double E = 0.75;
  double jog = 0.6;
  double M = 1.3;
  double H = 1.5;
  double T = 1.7;
  double I = 2.2;
  double R = 2.4;
  double test = 2;
  double hill = 2.2;
};

struct LoadModel {
  RunRates run;
  double ridePerMin = 0.5;
  double commutePerMin = 0.35;
  double gymPerMin = 0.45;
};

// The zone keys in their fixed order, for reading and writing.
inline constexpr std::string_view kRunZoneKeys[] = {"E", "jog", "M", "H", "T", "I", "R", "test", "hill"};

// The rate of a zone key; none (or null) for an unknown key.
std::optional<double> runRate(const RunRates& rates, std::string_view zone);
double* runRateSlot(RunRates& rates, std::string_view zone);

// Run rates = defaults × (median run effort per minute ÷ 0.8, kept within 0.5..2);
// ride, commute and gym rates = the median effort per minute of such activities.
// Each falls back to its default when there is nothing to calibrate on.
LoadModel loadModel(const std::vector<Activity>& activities, const LoadModel& defaults = {});

// The efforts per minute the model takes the medians of, kept sorted by kind,
// so that after a change of a few activities the model is made again without
// walking the others: the model of the samples of a list equals loadModel of it.
class LoadRateSamples {
 public:
  LoadRateSamples() = default;
  explicit LoadRateSamples(std::span<const Activity> activities);
  // The activity's sample, if it gives one, taken in or out.
  void add(const Activity& activity);
  void remove(const Activity& activity);
  LoadModel model(const LoadModel& defaults = {}) const;

 private:
  std::vector<double>* samplesOf(const Activity& activity, double& perMin);
  std::vector<double> runs_, rides_, commutes_, gym_;  // ascending
};

}  // namespace tarvolen::load
