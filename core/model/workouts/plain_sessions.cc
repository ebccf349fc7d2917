/*
 * Builds each run kind's default session. plainSession switches on the kind: easy kinds become one
 * easy step, long runs may get a marathon-pace finish, rep sessions size their count from progress
 * and the lighter flag and go through plainReps, pace sessions through paceBlock, and the test is
 * a fixed warm-up, effort and cool-down. Kinds it does not build return an error naming the kind.
 */
#include "core/model/workouts/plain_sessions.h"

#include <algorithm>

#include "core/model/workouts/session_shapes.h"
#include "core/model/workouts/session_text.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {
using numbers::floorCleaned;
using numbers::formatShortest;
using numbers::roundToStep;

int roundCount(double x) { return static_cast<int>(roundToStep(x, 1)); }

BuiltSession oneEasyStep(const SessionDay& day) {
  BuiltSession s;
  s.title = std::string(day.name()) + " " + titleKm(day.dayKm) + " km";
  s.workout.steps.push_back(steadyEasy(day.dayKm * 1000));
  return s;
}

// n × (work, recovery) in the plain wrapper; reps fitted with `repMetres`.
SessionResult plainReps(const SessionDay& day, int wanted, int minReps, double repMetres, WorkoutStep work,
                        WorkoutStep rest, const std::string& repsText) {
  // fitReps gets the wanted and minimum counts, the day's km, the plain reserve and the metres one
  // rep takes with its recovery.
  int n = fitReps(wanted, minReps, day.dayKm, kPlainReserveM, repMetres);
  auto workout = wrapWithPaces({repeatSet(n, work, rest)}, day.pacesOrNull(), day.dayKm, kPlainWrapMinM,
                               day.missingPacesError());
  // The only failure here is wrapWithPaces's, carrying the missing-VDOT message passed to it.
  if (!workout) return std::unexpected(workout.error());
  return BuiltSession{std::string(day.name()) + " " + std::to_string(n) + "×" + repsText, std::move(*workout), {}};
}

// One continuous block of `km` in `zone`, in the plain wrapper.
BuiltSession paceBlock(const SessionDay& day, Zone zone, int km) {
  std::vector<WorkoutItem> main{workStep(zone, StepAmount::metres(km * 1000L))};
  double metres = km * 1000.0;
  BuiltSession s;
  s.title = std::string(day.name()) + " " + std::to_string(km) + " km @ " + std::string(zoneShort(zone));
  s.workout = wrapMainSet(std::move(main), metres, day.dayKm, kPlainWrapMinM);
  return s;
}

// Lighter weeks take lighterKm outright; otherwise round(base + slope × p) is clamped between
// lighterKm and floor(D − 4), never below lighterKm. Marathon pace at p = 0.5 on a 14 km day: 12
// clamped to 10.
int paceBlockKm(const SessionDay& day, int lighterKm, double base, double slope) {
  if (day.lighter) return lighterKm;
  double upper = std::max<double>(lighterKm, floorCleaned(day.dayKm - 4));
  return static_cast<int>(std::clamp<double>(roundCount(base + slope * day.p), lighterKm, upper));
}

BuiltSession plainLongRun(const SessionDay& day) {
  // Build blocks add a marathon-pace finish in odd weeks from a quarter of the
  // way in, when the run is long enough to keep 6 km easy before it.
  bool finishWeek = day.o.blockKind == BlockKind::Build && !day.lighter && day.p >= 0.25 && day.oddWeek();
  if (finishWeek) {
    // Example: p = 0.5 gives an 8 km finish, used only when the day is over 14 km.
    int m = std::clamp(roundCount(4 + 8 * day.p), 4, 14);
    if (day.dayKm > m + 6) return finishLongRun(day, Zone::M, m);
  }
  return easyLongRun(day);
}
}  // namespace

BuiltSession easyLongRun(const SessionDay& day) {
  BuiltSession s;
  s.title = "Long run " + titleKm(day.dayKm) + " km";
  s.workout.steps.push_back(steadyEasy(day.dayKm * 1000));
  return s;
}

BuiltSession finishLongRun(const SessionDay& day, Zone zone, double finishKm) {
  BuiltSession s;
  s.title = "Long run " + titleKm(day.dayKm) + " km (last " + formatShortest(finishKm) + " @ " +
            std::string(zoneShort(zone)) + ")";
  // The easy part is whatever the finish leaves of the day's km.
  s.workout.steps.push_back(steadyEasy((day.dayKm - finishKm) * 1000));
  s.workout.steps.push_back(workStep(zone, StepAmount::metres(wholeMetres(finishKm))));
  return s;
}

SessionResult plainSession(const SessionDay& day) {
  const double D = day.dayKm;
  // c is 1 in a lighter week and cuts the rep counts below: by 2 for intervals and repetitions, by
  // 1 for threshold.
  const int c = day.lighter ? 1 : 0;
  switch (day.kind) {
    case SessionKind::Easy:
    case SessionKind::Recovery:
    case SessionKind::MediumLong:
      return oneEasyStep(day);
    case SessionKind::Long:
      return plainLongRun(day);
    case SessionKind::Strides: {
      BuiltSession s;
      s.title = "Easy " + titleKm(D) + " km + 6 strides";
      // D − 1.2 km leaves room for the 6 × (100 m + 100 m) = 1,200 m of strides, keeping at least
      // 1 km easy.
      s.workout.steps.push_back(steadyEasy(std::max(1000.0, (D - 1.2) * 1000)));
      s.workout.steps.push_back(repeatSet(6, workStep(Zone::R, StepAmount::metres(100)),
                                          jogRecovery(StepAmount::metres(100))));
      return s;
    }
    case SessionKind::Intervals: {
      // p = 1 gives 8 reps, 6 in a lighter week; the clamp keeps 4–8.
      int n = std::clamp(roundCount(5 + 3 * day.p) - 2 * c, 4, 8);
      return plainReps(day, n, 3, 1400, workStep(Zone::I, StepAmount::metres(1000)),
                       jogRecovery(StepAmount::metres(400)), "1 km @ I");
    }
    case SessionKind::Threshold: {
      // p = 1 gives 5, 4 in a lighter week, within 2–5.
      int n = std::clamp(roundCount(3 + 2 * day.p) - c, 2, 5);
      return plainReps(day, n, 2, 2300, workStep(Zone::T, StepAmount::metres(2000)),
                       jogRecovery(StepAmount::seconds(90)), "2 km @ T");
    }
    case SessionKind::Repetitions: {
      // p = 0.5 gives 10, 8 in a lighter week, within 6–12.
      int n = std::clamp(roundCount(8 + 4 * day.p) - 2 * c, 6, 12);
      return plainReps(day, n, 4, 800, workStep(Zone::R, StepAmount::metres(400)),
                       jogRecovery(StepAmount::metres(400)), "400 m @ R");
    }
    case SessionKind::MarathonPace:
      // Marathon pace: 6 km in a lighter week, else 8 + 8p km; half-marathon pace: 5, else 6 + 6p.
      return paceBlock(day, Zone::M, paceBlockKm(day, 6, 8, 8));
    case SessionKind::HalfMarathonPace:
      return paceBlock(day, Zone::H, paceBlockKm(day, 5, 6, 6));
    case SessionKind::Test: {
      BuiltSession s;
      s.title = "Fitness test: 30′ all-out";
      // 15 minutes easy, 30 minutes in the Test zone, then 10 minutes easy.
      s.workout.steps = {WorkoutStep{StepKind::Warmup, Zone::E, StepAmount::seconds(900)},
                         workStep(Zone::Test, StepAmount::seconds(1800)),
                         WorkoutStep{StepKind::Cooldown, Zone::E, StepAmount::seconds(600)}};
      return s;
    }
    default:
      // Hills, hill sprints, fartlek and progression always take their format
      // sessions; the remaining kinds are not runs built from steps.
      return std::unexpected("buildSession: '" + std::string(sessionKindKey(day.kind)) + "' is not a run session");
  }
}

}  // namespace tarvolen::model
