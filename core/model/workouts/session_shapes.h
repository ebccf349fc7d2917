#pragma once
// Building blocks shared by the session builders: steps, repeat sets, fitting
// reps to the day and the warm-up/cool-down wrapper.
#include <expected>
#include <string>
#include <vector>

#include "core/model/workout.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

// Reserves kept free of the main set when fitting reps, and the least warm-up
// and cool-down around it, for the plain sessions and for the others.
inline constexpr double kPlainReserveM = 4000;
inline constexpr double kFocusedReserveM = 3000;
inline constexpr double kPlainWrapMinM = 2000;
inline constexpr double kFocusedWrapMinM = 1500;

// Whole metres of `km` (km × 1,000, rounded).
long wholeMetres(double km);

WorkoutStep steadyEasy(double metres);
WorkoutStep workStep(Zone zone, StepAmount amount);
WorkoutStep jogRecovery(StepAmount amount);
RepeatGroup repeatSet(int times, WorkoutStep work, WorkoutStep rest);

// Metres of a list of steps; timed steps need paces (none gives nullopt).
std::optional<double> itemsMetres(const std::vector<WorkoutItem>& items, const ZonePaces* paces);

// Reps that fit a day of `dayKm`: at least `minReps`, at most `wanted`, and at
// most ⌊(day metres − reserve) ÷ metres of one rep with its recovery⌋. The
// minimum wins, so a short day still gets the least set.
int fitReps(int wanted, int minReps, double dayKm, double reserveM, double repMetres);

// The main set with an easy warm-up before and cool-down after, each
// (day metres − main metres) ÷ 2, at least `minSideM`, rounded to 500 m.
Workout wrapMainSet(std::vector<WorkoutItem> main, double mainMetres, double dayKm, double minSideM);

// The wrapper around a main set whose metres are taken at the paces (an error
// naming the session when a timed step has no pace to go by).
std::expected<Workout, std::string> wrapWithPaces(std::vector<WorkoutItem> main, const ZonePaces* paces, double dayKm,
                                                  double minSideM, const std::string& missingPacesError);

}  // namespace tarvolen::model
