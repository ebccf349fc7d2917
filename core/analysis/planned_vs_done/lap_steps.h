#pragma once
// A workout's steps against the laps the watch recorded, rep by rep, when
// there is one lap per step.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"
#include "core/model/workout.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::planned_vs_done {

enum class Verdict { Fast, Slow, On };
std::string_view verdictKey(Verdict verdict);  // "fast", "slow", "on"

struct StepResult {
  model::StepKind kind = model::StepKind::Steady;
  model::Zone zone = model::Zone::E;
  double plannedM = 0;  // rounded
  double plannedS = 0;  // rounded
  std::optional<model::PaceRange> target;  // none for hill and test steps
  double lapM = 0;  // rounded
  double lapS = 0;  // rounded
  std::optional<double> lapPace;  // s/km from timer and distance
  std::optional<double> lapHr;  // rounded
  std::optional<Verdict> verdict;  // work steps with a target and a lap pace
};

// Step k against lap k over the flattened steps. A last lap too short to be a
// step (under 30 s or 100 m) is dropped when it is the one lap too many.
// None with fewer than 2 steps or when the counts differ.
std::optional<std::vector<StepResult>> stepResults(const model::Workout& workout,
                                                   std::span<const decoding::ActivityLap> laps,
                                                   const model::ZonePaces& paces);

}  // namespace tarvolen::planned_vs_done
