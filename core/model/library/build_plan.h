#pragma once
// A ready sequence of run blocks for a goal race: the phases of its recipe
// over a rising km ramp, then a taper ending in race week; and the recovery
// block that may follow the race.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/model_plan.h"

namespace tarvolen::model::library {

struct BuildRequest {
  DistanceClass distance = DistanceClass::Marathon;
  double weeks = 18;    // as asked; rounded and limited to 10–24
  double peakKm = 50;   // as asked; at least 15 is built
  // Where the plan lies: it ends in the race's week, or starts on `startWeek`.
  std::optional<calendar::Day> raceDate;
  std::optional<calendar::Day> startWeek;
  std::optional<Emphasis> emphasis;
  std::optional<double> currentKm;  // the current weekly volume, when known
  std::optional<std::uint32_t> runsPerWeek;
  std::uint64_t nowMs = 0;  // for the new blocks' ids
};

struct BuiltPlan {
  std::vector<ModelBlock> blocks;  // the phases in order, then the taper
  int weeks = 0;
  double peakKm = 0;
  int level = 1;
  std::string levelName;
  calendar::Day startWeek;
  calendar::Day lastWeek;  // the race's week
  std::vector<std::string> warnings;
};

// Fails only when the request names neither a race date nor a start week.
std::optional<BuiltPlan> buildPlan(const BuildRequest& request);

// The block after the race week: "Recovery", kind `recovery`, no focus, no
// cutback; 1, 2 or 3 weeks by distance; start km = peak × 0.3 for a marathon
// else × 0.45, peak km = peak × 0.6 when longer than a week else × 0.45, both
// rounded and at most 60. `peakKm` is the requested peak.
ModelBlock recoveryBlock(DistanceClass distance, double peakKm, calendar::Day raceWeek, std::string id);

// "Marathon, 18 weeks, peak 80 km".
std::string planLabel(DistanceClass distance, int weeks, double peakKm);

}  // namespace tarvolen::model::library
