/*
 * Builds sessions from format tables. A format chosen for the level and distance fixes the rep and
 * rest amounts, and a level amount (minutes or km, by progress p) fixes how much work the session
 * holds. repSession turns that amount into reps, caps them, fits them to the day and wraps them.
 * Hills, hill sprints, fartlek and progression always come here, and focused blocks with a phase
 * come here for threshold, intervals, repetitions, marathon pace and long runs. Pace-based
 * sessions need the day's paces and return the day's error without them.
 */
#include "core/model/workouts/format_sessions.h"

#include <algorithm>

#include "core/model/workouts/formats.h"
#include "core/model/workouts/long_runs.h"
#include "core/model/workouts/session_shapes.h"
#include "core/model/workouts/session_text.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {
using numbers::formatShortest;
using numbers::roundToStep;

constexpr char kHillNote[] =
    "Hill: 4–8 %, effort hard but controlled (about 5K effort), jog back down. No hill nearby? A treadmill at 5–6 %, "
    "a bridge, ramp or stairs, or the same efforts on the flat at 5K pace.";
constexpr char kHillSprintNote[] =
    "Steep hill (8–10 %), near-full effort for 10″, walk or jog back down and recover fully. No hill nearby? Stairs "
    "or a steep ramp, or 10″ flat sprints at near-full speed.";
constexpr char kFartlekNote[] = "Surges by feel on any route: 'on' at about 5–10K effort, 'off' an easy jog.";

// How the end of a rep session's title reads.
enum class TitleTail { AtZone, Uphill, OnOff };

const Format& chosenFormat(const SessionDay& day, FormatFamily family) {
  auto allowed = allowedFormats(family, day.level, day.distance);
  // The first format of every table is open to every level and distance.
  if (allowed.empty()) return formatTable(family).front();
  return *allowed[chooseIndex(allowed.size(), day.o)];
}

// Puts a format amount in either unit into a work step in `zone`, so it is measured by the same
// helpers as any workout step.
double amountMetres(const StepAmount& a, Zone zone, const ZonePaces& paces) {
  return stepDistanceM(WorkoutStep{StepKind::Work, zone, a}, paces);
}
double amountSeconds(const StepAmount& a, Zone zone, const ZonePaces& paces) {
  return stepDurationS(WorkoutStep{StepKind::Work, zone, a}, paces);
}

// `wanted` reps (before the cap) of the format's work in `zone`, each followed
// by its jogged rest, capped (except uphill), at least the format's minimum,
// rounded, fitted to the day, and wrapped.
SessionResult repSession(const SessionDay& day, const Format& f, Zone zone, double wanted, TitleTail tail) {
  auto paces = day.needPaces();
  if (!paces) return std::unexpected(paces.error());
  const ZonePaces& zp = **paces;
  double workM = amountMetres(f.work, zone, zp);
  double restM = amountMetres(f.rest, Zone::Jog, zp);
  // Uphill reps skip the cap; other zones allow at most cap ÷ rep metres, so a 6000 m cap with
  // 1000 m reps allows 6.
  if (zone != Zone::Hill) wanted = std::min(wanted, day.capMetres(zone) / workM);
  // The format's minimum then overrides the cap.
  wanted = std::max<double>(wanted, f.minReps);
  // The wanted count is rounded to a whole number before fitting, so 5.4 becomes 5.
  int n = fitReps(static_cast<int>(roundToStep(wanted, 1)), f.minReps, day.dayKm, kFocusedReserveM, workM + restM);

  std::vector<WorkoutItem> main{repeatSet(n, workStep(zone, f.work), jogRecovery(f.rest))};
  BuiltSession s;
  s.title = std::string(day.name()) + " " + std::to_string(n) + "×" + workAmountText(f.work);
  std::string rest = workAmountText(f.rest);
  switch (tail) {
    case TitleTail::AtZone:
      s.title += " / " + rest + " @ " + std::string(zoneShort(zone));
      break;
    case TitleTail::Uphill:
      s.title += " uphill / " + rest + " jog down";
      break;
    case TitleTail::OnOff:
      s.title += " / " + rest + " on / off";
      break;
  }
  s.workout = wrapMainSet(std::move(main), n * (workM + restM), day.dayKm, kFocusedWrapMinM);
  return s;
}

// Reps wanted for `minutes` of work of the format in `zone`.
double repsForMinutes(const SessionDay& day, const Format& f, Zone zone, double minutes) {
  // Dereferences day.paces without a check; every caller checks it first. A format whose work
  // lasts 180 s turns 20 minutes into 1200 / 180 ≈ 6.7 wanted reps.
  return minutes * 60 / amountSeconds(f.work, zone, *day.paces);
}

SessionResult tempoRun(const SessionDay& day, double minutes) {
  auto paces = day.needPaces();
  if (!paces) return std::unexpected(paces.error());
  // 85% of the minutes, kept within 15–40: 30 min gives 25.5, 50 gives 40, and 10 gives 15.
  double m = std::clamp(minutes * 0.85, 15.0, 40.0);
  double km = m * 60 / (*paces)->middle(Zone::T);
  km = std::min({km, day.capMetres(Zone::T) / 1000, day.dayKm - 3});
  // The 3 km floor comes after the cap and D − 3 bounds, so a short day still gets 3 km.
  km = std::max(roundToStep(km, 0.5), 3.0);
  StepAmount amount = StepAmount::metres(wholeMetres(km));
  BuiltSession s;
  s.title = "Tempo run " + formatShortest(km) + " km @ T";
  s.workout = wrapMainSet({workStep(Zone::T, amount)}, static_cast<double>(amount.value), day.dayKm, kFocusedWrapMinM);
  return s;
}

SessionResult thresholdSession(const SessionDay& day) {
  // Level minutes, then 15% off for a 5K or 10K focus (except a 10K focus in the threshold or
  // specific phase), then 30% off in a lighter week: 30 min for a 5K focus in a lighter week gives
  // 30 × 0.85 × 0.7 = 17.85.
  double minutes = levelAmount(LevelQuantity::ThresholdMinutes, day.level, day.p);
  bool shortFocus = day.focusIs(DistanceClass::FiveK) || day.focusIs(DistanceClass::TenK);
  bool tenKQualityPhase = day.focusIs(DistanceClass::TenK) && day.o.phase &&
                          (*day.o.phase == Phase::Threshold || *day.o.phase == Phase::Specific);
  if (shortFocus && !tenKQualityPhase) minutes *= 0.85;
  if (day.lighter) minutes *= 0.7;
  const Format& f = chosenFormat(day, FormatFamily::Threshold);
  // A continuous format becomes one tempo run instead of reps.
  if (f.continuous) return tempoRun(day, minutes);
  if (!day.paces) return std::unexpected(day.missingPacesError());
  return repSession(day, f, Zone::T, repsForMinutes(day, f, Zone::T, minutes), TitleTail::AtZone);
}

SessionResult intervalSession(const SessionDay& day) {
  double minutes = levelAmount(LevelQuantity::IntervalMinutes, day.level, day.p) * (day.lighter ? 0.75 : 1);
  const Format& f = chosenFormat(day, FormatFamily::Intervals);
  if (!day.paces) return std::unexpected(day.missingPacesError());
  return repSession(day, f, Zone::I, repsForMinutes(day, f, Zone::I, minutes), TitleTail::AtZone);
}

SessionResult repetitionSession(const SessionDay& day) {
  double km = levelAmount(LevelQuantity::RepetitionKm, day.level, day.p) * (day.lighter ? 0.75 : 1);
  const Format& f = chosenFormat(day, FormatFamily::Repetitions);
  // The level's km in minutes of reps and back to reps is km ÷ rep length;
  // taking it directly keeps the count free of pace rounding.
  return repSession(day, f, Zone::R, km * 1000 / static_cast<double>(f.work.value), TitleTail::AtZone);
}

SessionResult hillSession(const SessionDay& day) {
  double minutes = levelAmount(LevelQuantity::HillMinutes, day.level, day.p) * (day.lighter ? 0.7 : 1);
  const Format& f = chosenFormat(day, FormatFamily::Hills);
  if (!day.paces) return std::unexpected(day.missingPacesError());
  auto s = repSession(day, f, Zone::Hill, repsForMinutes(day, f, Zone::Hill, minutes), TitleTail::Uphill);
  if (s) s->note = kHillNote;
  return s;
}

SessionResult fartlekSession(const SessionDay& day) {
  double minutes = levelAmount(LevelQuantity::FartlekMinutes, day.level, day.p) * (day.lighter ? 0.7 : 1);
  const Format& f = chosenFormat(day, FormatFamily::Fartlek);
  // Work of 60 or less in the format's own unit runs at I, longer work at T.
  Zone zone = f.work.value <= 60 ? Zone::I : Zone::T;
  if (!day.paces) return std::unexpected(day.missingPacesError());
  auto s = repSession(day, f, zone, repsForMinutes(day, f, zone, minutes), TitleTail::OnOff);
  if (s) s->note = kFartlekNote;
  return s;
}

SessionResult hillSprintSession(const SessionDay& day) {
  auto paces = day.needPaces();
  if (!paces) return std::unexpected(paces.error());
  // A lighter week drops two sprints after rounding.
  int count = static_cast<int>(roundToStep(levelAmount(LevelQuantity::HillSprints, day.level, day.p), 1)) -
              (day.lighter ? 2 : 0);
  WorkoutStep sprint = workStep(Zone::Hill, StepAmount::seconds(10));
  WorkoutStep back = jogRecovery(StepAmount::seconds(90));
  double setM = count * (stepDistanceM(sprint, **paces) + stepDistanceM(back, **paces));
  BuiltSession s;
  s.title = "Easy " + titleKm(day.dayKm) + " km + " + std::to_string(count) + " hill sprints";
  // The easy part is the day's metres less the sprint set rounded to 100 m, never under 2000 m, so
  // the session can run past dayKm.
  s.workout.steps.push_back(steadyEasy(std::max(2000.0, day.dayKm * 1000 - roundToStep(setM, 100))));
  s.workout.steps.push_back(repeatSet(count, sprint, back));
  s.note = kHillSprintNote;
  return s;
}

BuiltSession progressionRun(const SessionDay& day) {
  double D = day.dayKm;
  // T takes about 12% of the day and M from 18% to 28% as p grows, each rounded to 0.5 km with
  // floors of 1 km and 2 km; easy takes the rest with at least 2 km, so the three can add up to
  // more than D on a short day.
  double t = std::max(1.0, roundToStep(0.12 * D, 0.5));
  double m = std::max(2.0, roundToStep((0.18 + 0.10 * day.p) * D, 0.5));
  double easy = std::max(2.0, D - t - m);
  BuiltSession s;
  s.title = "Progression run " + titleKm(D) + " km (last " + formatShortest(m + t) + " km: MP → T)";
  s.workout.steps = {steadyEasy(easy * 1000), workStep(Zone::M, StepAmount::metres(wholeMetres(m))),
                     workStep(Zone::T, StepAmount::metres(wholeMetres(t)))};
  return s;
}

BuiltSession marathonPacePieces(const SessionDay& day) {
  // A lighter week asks for 6 km flat, otherwise 8 + 8p; r is then at least 4, at most the cap and
  // D − 4, and rounded to whole km.
  double target = day.lighter ? 6 : 8 + 8 * day.p;
  double r = roundToStep(std::max(4.0, std::min({target, day.capMetres(Zone::M) / 1000, day.dayKm - 4})), 1);
  // Three pieces are offered only from 9 km up; `pieces` runs from 1 to `choices`.
  std::size_t choices = r >= 9 ? 3 : 2;
  int pieces = static_cast<int>(chooseIndex(choices, day.o)) + 1;
  std::vector<WorkoutItem> main;
  BuiltSession s;
  if (pieces == 1) {
    main.push_back(workStep(Zone::M, StepAmount::metres(wholeMetres(r))));
    s.title = "Marathon pace " + formatShortest(r) + " km @ MP";
  } else {
    // r of 10 in 2 pieces gives 5 km each with 1 km easy between; with uneven splits the rounded
    // pieces need not add up to r.
    double each = roundToStep(r / pieces, 0.5);
    for (int i = 0; i < pieces; ++i) {
      if (i > 0) main.push_back(WorkoutStep{StepKind::Recovery, Zone::E, StepAmount::metres(1000)});
      main.push_back(workStep(Zone::M, StepAmount::metres(wholeMetres(each))));
    }
    s.title = "Marathon pace " + std::to_string(pieces) + "×" + formatShortest(each) + " km / 1 km easy @ MP";
  }
  // Every step in `main` is in metres, so no paces are passed and the result is used without a
  // check.
  double mainM = *itemsMetres(main, nullptr);  // all in metres
  s.workout = wrapMainSet(std::move(main), mainM, day.dayKm, kFocusedWrapMinM);
  return s;
}

// Turns a built-or-failed result into the maybe form that focusedFormatSession returns.
MaybeSession lift(SessionResult r) {
  if (!r) return std::unexpected(r.error());
  return std::optional<BuiltSession>(std::move(*r));
}
}  // namespace

// Every kind outside the first three gets a progression run; buildSession sends only hills, hill
// sprints, fartlek and progression here.
SessionResult alwaysFormatSession(const SessionDay& day) {
  switch (day.kind) {
    case SessionKind::Hills:
      return hillSession(day);
    case SessionKind::HillSprints:
      return hillSprintSession(day);
    case SessionKind::Fartlek:
      return fartlekSession(day);
    default:
      return progressionRun(day);
  }
}

MaybeSession focusedFormatSession(const SessionDay& day) {
  // Reads the phase without a check; buildSession calls this only when options.phase is set.
  bool shortSpecific = *day.o.phase == Phase::Specific &&
                       (day.distance == DistanceClass::FiveK || day.distance == DistanceClass::TenK);
  switch (day.kind) {
    case SessionKind::Threshold:
      return lift(thresholdSession(day));
    case SessionKind::Intervals:
      // A 5K or 10K focus in the specific phase falls out to none, so buildSession moves on to
      // distanceSession.
      if (shortSpecific) break;
      return lift(intervalSession(day));
    case SessionKind::Repetitions:
      if (shortSpecific) break;
      return lift(repetitionSession(day));
    case SessionKind::MarathonPace:
      if (day.distance == DistanceClass::Marathon) return marathonPacePieces(day);
      break;
    case SessionKind::Long:
      return longRunVariant(day);
    default:
      break;
  }
  return std::optional<BuiltSession>();
}

}  // namespace tarvolen::model
