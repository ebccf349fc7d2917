/*
 * Picks goal targets from a plan's goals. A race goal becomes a target through its race, a
 * long-term goal through its own date and distance, and each is kept only when dated today or
 * later and its goal time gives a usable VDOT. currentGoal takes the earliest such target of
 * either kind. marathonGoal prefers the earliest marathon race goal, else the first long-term
 * marathon goal in list order. goalNeeds turns a goal time into training figures.
 */
#include "core/analysis/fitness/goals.h"

#include <cmath>
#include <variant>

#include "core/model/workouts/vdot.h"

namespace tarvolen::fitness {

namespace {

// Linear search that returns the first race with the id, or null when there is none.
const records::Race* raceOf(std::span<const records::Race> races, const std::string& id) {
  for (const records::Race& r : races)
    if (r.id == id) return &r;
  return nullptr;
}

// Both figures must be above 0 before the VDOT is computed, and the VDOT must then pass
// isUsableVdot.
bool usableTarget(double distanceM, double targetTimeS) {
  return distanceM > 0 && targetTimeS > 0 && model::isUsableVdot(model::vdotOfPerformance(distanceM, targetTimeS));
}

// A race goal as a target when its race lies today or later, has a distance
// and the goal time is plausible for it; the current goal also needs a
// running race, the marathon goal only the distance.
enum class Lane { RunOnly, Any };

std::optional<GoalTarget> raceTarget(const records::RaceGoal& goal, std::span<const records::Race> races,
                                     std::string_view today, Lane lane) {
  const records::Race* race = raceOf(races, goal.raceId);
  // Dates compare as ISO texts, so a race dated today still counts.
  if (!race || (lane == Lane::RunOnly && race->lane != "run") || race->date < today || !race->distanceM)
    return std::nullopt;
  if (!usableTarget(*race->distanceM, goal.targetTimeS)) return std::nullopt;
  return GoalTarget{goal.label, goal.targetTimeS, race->name, race->date, *race->distanceM};
}

std::optional<GoalTarget> longTermTarget(const records::LongTermGoal& goal, std::string_view today) {
  if (goal.byDate < today || !usableTarget(goal.distanceM, goal.targetTimeS)) return std::nullopt;
  return GoalTarget{goal.label, goal.targetTimeS, std::nullopt, goal.byDate, goal.distanceM};
}

}  // namespace

std::optional<GoalTarget> currentGoal(std::span<const records::Race> races, std::span<const records::Goal> goals,
                                      std::string_view today) {
  std::optional<GoalTarget> best;
  for (const records::Goal& goal : goals) {
    std::optional<GoalTarget> target;
    if (const auto* g = std::get_if<records::RaceGoal>(&goal)) target = raceTarget(*g, races, today, Lane::RunOnly);
    else if (const auto* g = std::get_if<records::LongTermGoal>(&goal)) target = longTermTarget(*g, today);
    // The strict comparison keeps the first-listed goal when two targets share a date.
    if (target && (!best || target->date < best->date)) best = std::move(target);
  }
  return best;
}

std::optional<GoalTarget> marathonGoal(std::span<const records::Race> races, std::span<const records::Goal> goals,
                                       std::string_view today) {
  std::optional<GoalTarget> best;
  for (const records::Goal& goal : goals) {
    const auto* g = std::get_if<records::RaceGoal>(&goal);
    if (!g) continue;
    std::optional<GoalTarget> target = raceTarget(*g, races, today, Lane::Any);
    if (target && model::isMarathonRace(target->distanceM) && (!best || target->date < best->date))
      best = std::move(target);
  }
  // Long-term goals are a fallback, and the first usable one in list order wins, not the
  // earliest-dated.
  if (best) return best;
  for (const records::Goal& goal : goals) {
    const auto* g = std::get_if<records::LongTermGoal>(&goal);
    if (!g || !model::isMarathonRace(g->distanceM)) continue;
    if (std::optional<GoalTarget> target = longTermTarget(*g, today)) return target;
  }
  return std::nullopt;
}

GoalNeeds goalNeeds(double targetTimeS, double distanceM) {
  double vdot = model::vdotOfPerformance(distanceM, targetTimeS);
  // The floor of 25 applies only to the derived figures, while the returned vdot stays unfloored.
  // At v = 40, weeklyKm = 40^1.135 ≈ 65.8 and longRunKm = 12·ln(10) ≈ 27.6.
  double v = std::fmax(vdot, 25);
  model::DistanceClass cls = model::distanceClassOf(distanceM);
  // The shape is a fixed 100 for the marathon class and km^1.23 otherwise, e.g. about 17.0 for 10
  // km.
  return {.vdot = vdot,
          .weeklyKm = std::pow(v, 1.135),
          .longRunKm = 12 * std::log(v / 4),
          .shape = cls == model::DistanceClass::Marathon ? 100 : std::pow(distanceM / 1000, 1.23),
          .distanceM = distanceM,
          .distance = cls};
}

}  // namespace tarvolen::fitness
