#pragma once
// The heart-rate range that goes with a planned pace zone, and the shape of an
// intensity distribution (and the shape a block kind calls for).
#include <optional>
#include <string>
#include <string_view>

#include "core/model/vocabulary/block_kinds.h"
#include "core/model/workouts/zones.h"

namespace tarvolen::heart_rate {

struct HrGuide {
  std::optional<int> lo;  // none from Z1 up
  std::optional<int> hi;
  std::string text;  // "by pace", "< 153 bpm" or "153–169 bpm"
};

// jog Z1–Z1, E Z1–Z2, M Z3–Z4, H and T Z4–Z5a; the other zones go by pace.
HrGuide hrGuide(model::Zone paceZone, double lthr);

enum class Shape { Easy, Pyramidal, Polarized, Threshold };

std::string_view shapeKey(Shape shape);  // "easy", "pyramidal", "polarized", "threshold"
std::string_view shapeLabel(Shape shape);  // "mostly easy", …, "threshold-heavy"

// None without any time.
std::optional<Shape> intensityShape(double easyS, double moderateS, double hardS);

// recovery, returnToRun, offSeason easy; speed polarized; base, volume,
// build, maintenance, threshold, taper pyramidal; anything else none.
std::optional<Shape> calledForShape(std::optional<model::BlockKind> kind);

}  // namespace tarvolen::heart_rate
