/*
 * Models running fitness from the oxygen cost of a speed and the VO2max fraction that can be held
 * for a time. raceTime and distanceForTime invert vdotOfPerformance by bisection, and
 * speedAtUptake inverts oxygenCost in closed form.
 */
#include "core/model/workouts/vdot.h"

#include <cmath>

namespace tarvolen::model {

namespace {
constexpr double kA = 0.000104;
constexpr double kB = 0.182258;
constexpr double kC = -4.6;
constexpr int kBisectionRounds = 80;
}  // namespace

double oxygenCost(double v) { return kC + kB * v + kA * v * v; }

double vo2maxFraction(double t) {
  return 0.8 + 0.1894393 * std::exp(-0.012778 * t) + 0.2989558 * std::exp(-0.1932605 * t);
}

double vdotOfPerformance(double metres, double seconds) {
  double minutes = seconds / 60;
  return oxygenCost(metres / minutes) / vo2maxFraction(minutes);
}

double raceTime(double vdot, double metres) {
  double lo = 60, hi = 43200;
  for (int i = 0; i < kBisectionRounds; ++i) {
    double mid = (lo + hi) / 2;
    // Too fast a time asks for more than the VDOT: the answer lies above.
    if (vdotOfPerformance(metres, mid) > vdot) lo = mid;
    else hi = mid;
  }
  // Results stay inside the bracket: a race that would take longer than 43,200 s returns about
  // 43,200.
  return (lo + hi) / 2;
}

double distanceForTime(double vdot, double seconds) {
  double lo = 100, hi = 100000;
  for (int i = 0; i < kBisectionRounds; ++i) {
    double mid = (lo + hi) / 2;
    // More metres in the same seconds need a higher VDOT, so falling short of vdot moves the lower
    // bound up.
    if (vdotOfPerformance(mid, seconds) < vdot) lo = mid;
    else hi = mid;
  }
  return (lo + hi) / 2;
}

double speedAtUptake(double x) {
  // The positive root of kA·v² + kB·v + (kC − uptake) = 0.
  return (-kB + std::sqrt(kB * kB - 4 * kA * (kC - x))) / (2 * kA);
}

double paceAtUptake(double x) { return 60000 / speedAtUptake(x); }

bool isUsableVdot(double vdot) { return std::isfinite(vdot) && vdot >= 20 && vdot <= 90; }

}  // namespace tarvolen::model
