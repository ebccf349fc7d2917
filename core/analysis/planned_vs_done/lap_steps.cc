/*
 * Pairs each flattened workout step with the lap at the same index. It keeps the step's planned
 * amounts and target pace beside the lap's distance, time, pace and heart rate, and judges work
 * reps against their target.
 */
#include "core/analysis/planned_vs_done/lap_steps.h"

#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::planned_vs_done {

namespace {

constexpr double kStrayLapS = 30;
constexpr double kStrayLapM = 100;
// A rep within this many s/km of its target range is on target; the small
// extra keeps a lap exactly 5 s/km out (computed with binary noise) on target.
constexpr double kToleranceS = 5 + 1e-9;

}  // namespace

std::string_view verdictKey(Verdict verdict) {
  switch (verdict) {
    case Verdict::Fast: return "fast";
    case Verdict::Slow: return "slow";
    case Verdict::On: return "on";
  }
  return "on";
}

std::optional<std::vector<StepResult>> stepResults(const model::Workout& workout,
                                                   std::span<const decoding::ActivityLap> laps,
                                                   const model::ZonePaces& paces) {
  std::vector<model::FlatStep> steps = model::flattenWorkout(workout);
  // With 5 steps and 6 laps whose last lasts 12 s, that lap is dropped and the other five pair one
  // to one.
  if (laps.size() == steps.size() + 1 && (laps.back().timerS < kStrayLapS || laps.back().distanceM < kStrayLapM))
    laps = laps.first(steps.size());
  if (steps.size() < 2 || laps.size() != steps.size()) return std::nullopt;
  std::vector<StepResult> out;
  out.reserve(steps.size());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const model::WorkoutStep& step = steps[k].step;
    const decoding::ActivityLap& lap = laps[k];
    StepResult r;
    r.kind = step.kind;
    r.zone = step.zone;
    r.plannedM = numbers::roundHalfUp(model::stepDistanceM(step, paces));
    r.plannedS = numbers::roundHalfUp(model::stepDurationS(step, paces));
    if (step.zone != model::Zone::Hill && step.zone != model::Zone::Test) r.target = paces.of(step.zone);
    r.lapM = numbers::roundHalfUp(lap.distanceM);
    r.lapS = numbers::roundHalfUp(lap.timerS);
    // Pace is in s/km: 240 s over 1000 m gives 240.
    if (lap.timerS > 0 && lap.distanceM > 0) r.lapPace = lap.timerS / lap.distanceM * 1000;
    if (lap.avgHr) r.lapHr = numbers::roundHalfUp(*lap.avgHr);
    // Only work steps are judged. Against a 240–250 s/km target, a lap at 234 is 6 s faster than
    // 240 and is Fast; one at 255 is exactly 5 s out and stays On.
    if (step.kind == model::StepKind::Work && r.target && r.lapPace) {
      if (r.target->fast - *r.lapPace > kToleranceS) r.verdict = Verdict::Fast;
      else if (*r.lapPace - r.target->slow > kToleranceS) r.verdict = Verdict::Slow;
      else r.verdict = Verdict::On;
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace tarvolen::planned_vs_done
