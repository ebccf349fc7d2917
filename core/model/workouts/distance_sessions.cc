/*
 * Builds the sessions of a focused block from tables keyed by the focus distance and by which
 * third of the block the week falls in (progress p). Most kinds become a rep set: the requested
 * length and count are shrunk to the zone's metre cap, fitted to the day and wrapped. Threshold
 * and marathon pace can instead be one continuous run. Long runs in odd, non-lighter weeks of the
 * specific stage end fast for the half and the marathon.
 */
#include "core/model/workouts/distance_sessions.h"

#include <algorithm>

#include "core/model/workouts/long_runs.h"
#include "core/model/workouts/plain_sessions.h"
#include "core/model/workouts/session_shapes.h"
#include "core/model/workouts/session_text.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {
using numbers::floorCleaned;
using numbers::formatShortest;
using numbers::roundToStep;

// Entry 0, 1 or 2 of a table by thirds of the block's progress.
template <class T>
T byThirds(double p, T first, T second, T third) {
  // p = 0.3 gives first, 0.5 gives second, 0.7 gives third; p of exactly 1/3 already gives second.
  if (p < 1.0 / 3) return first;
  if (p < 2.0 / 3) return second;
  return third;
}

struct RepAsk {
  double lengthM;
  int reps;
  int minReps;
  // repSet treats any value ≤ 0 as a request for halfRepRecovery.
  double recoveryM;  // 0: half the rep as run (see halfRepRecovery)
};

// 5K and 10K intervals jog half the rep, rounded to 100 m, at least 200 m.
// Taken from the rep as run, so a rep shortened by the cap keeps its ratio.
double halfRepRecovery(double lengthM) { return std::max(200.0, roundToStep(lengthM / 2, 100)); }

// Reps of `ask.lengthM` in `zone` with a jog recovery, kept within the
// zone's cap and fitted to the day.
BuiltSession repSet(const SessionDay& day, Zone zone, RepAsk ask) {
  double cap = day.capMetres(zone);
  double length = ask.lengthM;
  // The length shrinks only when minReps reps would exceed the cap and the rep is over 200 m.
  // Example: cap 3000 m, ask 1200 m with minReps 3 gives 3600 > 3000, so the length becomes 3000 /
  // 3 / 100 = 10, that is 1000 m.
  if (!(length * ask.minReps <= cap || length <= 200))
    length = std::max(200.0, floorCleaned(cap / ask.minReps / 100) * 100);
  double recovery = ask.recoveryM > 0 ? ask.recoveryM : halfRepRecovery(length);
  // A lighter week drops one rep, then the cap bounds the count, and minReps wins over the cap, so
  // the set can exceed the cap when not even minReps reps fit.
  double reps = ask.reps - (day.lighter ? 1 : 0);
  reps = std::min(reps, floorCleaned(cap / length));
  reps = std::max<double>(reps, ask.minReps);
  // fitReps is given each rep's length plus its recovery as the metres per rep.
  int n = fitReps(static_cast<int>(reps), ask.minReps, day.dayKm, kFocusedReserveM, length + recovery);

  auto lengthM = static_cast<long>(length);
  StepAmount work = StepAmount::metres(lengthM);
  std::vector<WorkoutItem> main{repeatSet(n, workStep(zone, work),
                                          jogRecovery(StepAmount::metres(static_cast<long>(recovery))))};
  double mainM = n * (length + recovery);
  BuiltSession s;
  s.title = std::string(day.name()) + " " + std::to_string(n) + "×" + workAmountText(work) + " @ " +
            std::string(zoneShort(zone));
  s.workout = wrapMainSet(std::move(main), mainM, day.dayKm, kFocusedWrapMinM);
  return s;
}

BuiltSession intervals(const SessionDay& day) {
  double p = day.p;
  switch (day.distance) {
    case DistanceClass::FiveK: {
      // 5K in the middle third: 5 × 1000 m with 500 m jogs.
      return repSet(day, Zone::I, {byThirds(p, 800.0, 1000.0, 1200.0), byThirds(p, 6, 5, 5), 3, 0});
    }
    case DistanceClass::TenK: {
      return repSet(day, Zone::I, {byThirds(p, 1000.0, 1200.0, 1600.0), byThirds(p, 5, 5, 4), 3, 0});
    }
    case DistanceClass::Half:
    case DistanceClass::Marathon:
      // The half and marathon use a fixed 400 m jog instead of half the rep.
      if (day.stage == Stage::Specific) return repSet(day, Zone::I, {1200, 5, 3, 400});
      return repSet(day, Zone::I, {1000, byThirds(p, 5, 6, 6), 3, 400});
  }
  // Reached only for a DistanceClass value outside the four cases.
  return repSet(day, Zone::I, {1000, 5, 3, 400});
}

BuiltSession threshold(const SessionDay& day) {
  double p = day.p;
  switch (day.distance) {
    case DistanceClass::FiveK:
      return repSet(day, Zone::T, {byThirds(p, 1600.0, 1600.0, 2000.0), byThirds(p, 3, 4, 3), 2, 400});
    case DistanceClass::TenK:
      return repSet(day, Zone::T, {byThirds(p, 1600.0, 2000.0, 3000.0), byThirds(p, 4, 4, 3), 2, 400});
    case DistanceClass::Half:
      // 6 + 4p km: from 6 km at the start of the block to 10 km at the end.
      if (day.stage == Stage::Specific) return continuousRun(day, Zone::T, 6 + 4 * p, 3);
      return repSet(day, Zone::T, {2000, byThirds(p, 3, 4, 5), 2, 400});
    case DistanceClass::Marathon:
      return continuousRun(day, Zone::T, 6 + 6 * p, 3);
  }
  return continuousRun(day, Zone::T, 6 + 6 * p, 3);
}

BuiltSession repetitions(const SessionDay& day) {
  double p = day.p;
  if (day.distance == DistanceClass::FiveK) {
    double length = byThirds(p, 200.0, 300.0, 400.0);
    // 5K reps jog a recovery as long as the rep, such as 300 m reps with 300 m jogs in the middle
    // third.
    return repSet(day, Zone::R, {length, byThirds(p, 12, 10, 8), 4, length});
  }
  return repSet(day, Zone::R, {400, byThirds(p, 8, 10, 10), 4, 400});
}

BuiltSession halfMarathonPace(const SessionDay& day) {
  double p = day.p;
  return repSet(day, Zone::H, {byThirds(p, 3000.0, 5000.0, 5000.0), byThirds(p, 3, 2, 3), 2, 800});
}

BuiltSession longRun(const SessionDay& day) {
  bool finishWeek = day.stage == Stage::Specific && !day.lighter && day.oddWeek();
  // The marathon finish grows from 8 km to 20 km at M over the block; the half's grows from 3 km
  // to 8 km at H.
  if (finishWeek && day.distance == DistanceClass::Marathon) return fastFinish(day, Zone::M, 8 + 12 * day.p);
  if (finishWeek && day.distance == DistanceClass::Half) return fastFinish(day, Zone::H, 3 + 5 * day.p);
  return easyLongRun(day);
}
}  // namespace

BuiltSession continuousRun(const SessionDay& day, Zone zone, double targetKm, double minKm) {
  // Order matters: the lighter cut comes first, then the cap and D − 3 bounds, then the minKm
  // floor, so minKm wins over both bounds. Example: target 10 in a lighter week gives 7.5, and a 9
  // km day limits it to 6 km.
  double km = targetKm * (day.lighter ? 0.75 : 1);
  km = std::min({km, day.capMetres(zone) / 1000, day.dayKm - 3});
  km = roundToStep(std::max(km, minKm), 0.5);
  StepAmount amount = StepAmount::metres(wholeMetres(km));
  BuiltSession s;
  s.title = std::string(day.name()) + " " + formatShortest(km) + " km @ " + std::string(zoneShort(zone));
  s.workout = wrapMainSet({workStep(zone, amount)}, static_cast<double>(amount.value), day.dayKm, kFocusedWrapMinM);
  return s;
}

MaybeSession distanceSession(const SessionDay& day) {
  switch (day.kind) {
    case SessionKind::Intervals:
      return intervals(day);
    case SessionKind::Threshold:
      return threshold(day);
    case SessionKind::MarathonPace:
      // A focus other than the marathon gets no session here and takes the plain marathon-pace
      // session.
      if (day.distance == DistanceClass::Marathon) return continuousRun(day, Zone::M, 8 + 8 * day.p, 4);
      return std::optional<BuiltSession>();
    case SessionKind::HalfMarathonPace:
      return halfMarathonPace(day);
    case SessionKind::Repetitions:
      return repetitions(day);
    case SessionKind::Long:
      return longRun(day);
    default:
      return std::optional<BuiltSession>();
  }
}

}  // namespace tarvolen::model
