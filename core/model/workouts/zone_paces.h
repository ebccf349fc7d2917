#pragma once
// Pace ranges of the training zones for a VDOT, and how paces are shown.
#include <array>
#include <string>

#include "core/model/workouts/zones.h"

namespace tarvolen::model {

// Seconds per km; `fast` is the smaller number.
struct PaceRange {
  double fast = 0;
  double slow = 0;
  double middle() const { return (fast + slow) / 2; }
};

struct ZonePaces {
  std::array<PaceRange, kAllZones.size()> byZone{};
  const PaceRange& of(Zone zone) const { return byZone[static_cast<int>(zone)]; }
  double middle(Zone zone) const { return of(zone).middle(); }
};

// The pace of every zone at `vdot` (must be positive).
//
// E, T, I, jog and hill come from a square root and are bit-identical in the
// native and wasm builds; M, H, R and test go through exp() in the race-time
// bisection and may differ in the last bits. The session builders therefore
// count reps from exact amounts (R reps from km ÷ rep length, not through the
// R pace) and round only the figures shown, never intermediate paces.
ZonePaces zonePaces(double vdot);

// "m:ss" with the seconds rounded; "–" for a value that is not a finite pace.
std::string formatPace(double secondsPerKm);

// "fast–slow" when the range spans more than 7 s, else its middle alone.
std::string formatPaceRange(const PaceRange& range);

}  // namespace tarvolen::model
