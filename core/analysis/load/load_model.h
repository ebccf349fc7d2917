#pragma once
// Per-minute load rates with which planned sessions get a load, calibrated on
// the athlete's own activities.
#include <optional>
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

}  // namespace tarvolen::load
