/*
 * Builds the pieces that session builders assemble: single steps, a repeat set of work plus
 * recovery, a rep count sized to the day, and a main set wrapped in equal easy warm-up and
 * cool-down. itemsMetres measures a main set, turning timed steps into metres through the zone
 * paces. wrapWithPaces feeds that measure to wrapMainSet, so the two sides fill whatever the day
 * leaves over.
 */
#include "core/model/workouts/session_shapes.h"

#include <algorithm>
#include <limits>

#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

long wholeMetres(double km) { return static_cast<long>(numbers::roundToStep(km * 1000, 1)); }

WorkoutStep steadyEasy(double metres) {
  return {StepKind::Steady, Zone::E, StepAmount::metres(static_cast<long>(numbers::roundToStep(metres, 1)))};
}

WorkoutStep workStep(Zone zone, StepAmount amount) { return {StepKind::Work, zone, amount}; }

WorkoutStep jogRecovery(StepAmount amount) { return {StepKind::Recovery, Zone::Jog, amount}; }

RepeatGroup repeatSet(int times, WorkoutStep work, WorkoutStep rest) { return {times, {work, rest}}; }

std::optional<double> itemsMetres(const std::vector<WorkoutItem>& items, const ZonePaces* paces) {
  Workout w{items};
  double metres = 0;
  for (const FlatStep& f : flattenWorkout(w)) {
    // The first timed step met without paces ends the count with nullopt; an empty list gives 0.
    if (f.step.amount.timed() && !paces) return std::nullopt;
    metres += f.step.amount.timed() ? stepDistanceM(f.step, *paces) : static_cast<double>(f.step.amount.value);
  }
  return metres;
}

int fitReps(int wanted, int minReps, double dayKm, double reserveM, double repMetres) {
  // A rep length of zero or less leaves room unbounded, so wanted decides. Example: wanted 6, min
  // 3, a 10 km day, 4000 m reserve and 1400 m reps give 6000 ÷ 1400, floored to 4, so 4 reps. On a
  // 5 km day room is 0, and minReps 3 wins.
  double room = repMetres > 0 ? numbers::floorCleaned((dayKm * 1000 - reserveM) / repMetres)
                              : std::numeric_limits<double>::infinity();
  double reps = std::min(static_cast<double>(wanted), room);
  return std::max(minReps, static_cast<int>(reps));
}

Workout wrapMainSet(std::vector<WorkoutItem> main, double mainMetres, double dayKm, double minSideM) {
  // Example: a 12 km day with a 6400 m main set gives 2800 m, which rounds to 3000 m on each side.
  // When the main set fills the day, minSideM applies instead, and the total goes past dayKm.
  double side = numbers::roundToStep(std::max(minSideM, (dayKm * 1000 - mainMetres) / 2), 500);
  auto sideM = static_cast<long>(side);
  Workout w;
  w.steps.push_back(WorkoutStep{StepKind::Warmup, Zone::E, StepAmount::metres(sideM)});
  for (auto& item : main) w.steps.push_back(std::move(item));
  w.steps.push_back(WorkoutStep{StepKind::Cooldown, Zone::E, StepAmount::metres(sideM)});
  return w;
}

std::expected<Workout, std::string> wrapWithPaces(std::vector<WorkoutItem> main, const ZonePaces* paces, double dayKm,
                                                  double minSideM, const std::string& missingPacesError) {
  auto metres = itemsMetres(main, paces);
  if (!metres) return std::unexpected(missingPacesError);
  return wrapMainSet(std::move(main), *metres, dayKm, minSideM);
}

}  // namespace tarvolen::model
