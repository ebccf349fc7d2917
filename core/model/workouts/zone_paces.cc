#include "core/model/workouts/zone_paces.h"

#include <cmath>

#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {
constexpr double kMarathonM = 42195;
constexpr double kHalfM = 21097.5;
constexpr double kMileM = 1609.34;
constexpr double kTestSeconds = 1800;

// Always 6 s wide, which is under the 7 s at which formatPaceRange shows a span, so these zones
// display as one pace.
PaceRange around(double pace) { return {pace - 3, pace + 3}; }
double racePace(double vdot, double metres) { return raceTime(vdot, metres) / (metres / 1000); }

void set(ZonePaces& p, Zone zone, PaceRange range) { p.byZone[static_cast<int>(zone)] = range; }
}  // namespace

ZonePaces zonePaces(double x) {
  ZonePaces p;
  // Kept in locals because the jog and hill ranges below are offsets from their slow ends.
  PaceRange easy{paceAtUptake(0.68 * x), paceAtUptake(0.60 * x)};
  PaceRange interval = around(paceAtUptake(0.975 * x));
  set(p, Zone::E, easy);
  set(p, Zone::M, around(racePace(x, kMarathonM)));
  set(p, Zone::H, around(racePace(x, kHalfM)));
  set(p, Zone::T, around(paceAtUptake(0.89 * x)));
  set(p, Zone::I, interval);
  set(p, Zone::R, around(racePace(x, kMileM)));
  set(p, Zone::Jog, {easy.slow, easy.slow + 30});
  set(p, Zone::Hill, {interval.slow + 20, interval.slow + 60});
  set(p, Zone::Test, around(kTestSeconds / (distanceForTime(x, kTestSeconds) / 1000)));
  return p;
}

std::string formatPace(double secondsPerKm) {
  if (!std::isfinite(secondsPerKm) || secondsPerKm < 0) return "–";
  // Rounded to whole seconds before splitting, so 299.5 becomes 300 and shows "5:00", not "4:60".
  // Minutes are never wrapped into hours: 3700 shows "61:40".
  auto total = static_cast<long long>(numbers::roundHalfUp(secondsPerKm));
  long long s = total % 60;
  return std::to_string(total / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string formatPaceRange(const PaceRange& range) {
  if (range.slow - range.fast > 7) return formatPace(range.fast) + "–" + formatPace(range.slow);
  return formatPace(range.middle());
}

}  // namespace tarvolen::model
