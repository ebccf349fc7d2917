/*
 * Builds the long-run variants of focused blocks. longRunVariant asks variantForWeek which variant
 * applies, then routes to fastFinish, marathonPaceBlocks or thresholdBlocks; the block builders
 * fall back to a fast finish or an easy long run when their blocks would be too short. Every cap
 * here comes from capMetres, with the day's km × 3 standing in for the week's km when that is
 * absent.
 */
#include "core/model/workouts/long_runs.h"

#include <algorithm>

#include "core/model/workouts/plain_sessions.h"
#include "core/model/workouts/session_shapes.h"
#include "core/model/workouts/session_text.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {
using numbers::formatShortest;
using numbers::roundToStep;

// Long-run finishes and blocks count their cap on the day's km × 3 when the
// week's km is not known.
constexpr double kLongRunCapFactor = 3;
// The easy recovery between blocks; blocksRun also subtracts it from the easy metres.
constexpr double kBetweenBlocksM = 1000;

// Unless the user set a variant, the options must hold a phase, since it is dereferenced here.
std::optional<LongVariant> variantForWeek(const SessionDay& day) {
  if (day.o.longVariant) return day.o.longVariant;
  Phase phase = *day.o.phase;
  bool thresholdOrSpecific = phase == Phase::Threshold || phase == Phase::Specific;
  if (day.distance == DistanceClass::TenK && thresholdOrSpecific && day.level >= 4 && !day.lighter)
    return LongVariant::TBlocks;
  bool halfOrMarathon = day.distance == DistanceClass::Half || day.distance == DistanceClass::Marathon;
  if (!day.oddWeek() || day.lighter || !halfOrMarathon) return std::nullopt;
  if (phase == Phase::Threshold) return LongVariant::Finish;
  if (phase == Phase::Specific && day.distance == DistanceClass::Marathon)
    return (day.o.weekIndex / 2) % 2 == 0 ? LongVariant::Finish : LongVariant::MpBlocks;
  return std::nullopt;
}

// `blocks` × `blockKm` in `zone`, 1 km easy between them, after an easy start
// of 60 % of the easy metres (to 500 m); the rest of the easy metres follow.
BuiltSession blocksRun(const SessionDay& day, Zone zone, int blocks, double blockKm) {
  double blockM = static_cast<double>(wholeMetres(blockKm));
  // Example: a 24 km day with 3 × 4 km blocks leaves 24,000 − 12,000 − 2,000 = 10,000 m easy, run
  // as 6,000 m before and 4,000 m after.
  double easyM = std::max(0.0, day.dayKm * 1000 - blocks * blockM - (blocks - 1) * kBetweenBlocksM);
  double startM = roundToStep(0.6 * easyM, 500);
  BuiltSession s;
  s.title = "Long run " + titleKm(day.dayKm) + " km (" + std::to_string(blocks) + "×" + formatShortest(blockKm) +
            " km @ " + std::string(zoneShort(zone)) + ")";
  s.workout.steps.push_back(steadyEasy(startM));
  for (int b = 0; b < blocks; ++b) {
    if (b > 0)
      s.workout.steps.push_back(
          WorkoutStep{StepKind::Recovery, Zone::E, StepAmount::metres(static_cast<long>(kBetweenBlocksM))});
    s.workout.steps.push_back(workStep(zone, StepAmount::metres(static_cast<long>(blockM))));
  }
  // The max keeps this non-negative if the start was rounded above the easy total.
  s.workout.steps.push_back(steadyEasy(std::max(0.0, easyM - startM)));
  return s;
}

BuiltSession marathonPaceBlocks(const SessionDay& day) {
  double target = 8 + 12 * day.p;
  // Example: p = 0.5 gives target 14, but a 22 km day limits it to 12 km, so 3 blocks of 4 km.
  double km = std::min({target, day.capMetres(Zone::M, kLongRunCapFactor) / 1000, day.dayKm - 10});
  int blocks = km >= 12 ? 3 : 2;
  double each = roundToStep(km / blocks, 0.5);
  // Blocks under 3 km give way to a fast finish aiming at the same target.
  if (each < 3) return fastFinish(day, Zone::M, target);
  return blocksRun(day, Zone::M, blocks, each);
}

SessionResult thresholdBlocks(const SessionDay& day) {
  auto paces = day.needPaces();
  if (!paces) return std::unexpected(paces.error());
  double minutes = (14 + 8 * day.p) * (day.lighter ? 0.7 : 1);
  // Minutes × 60 over the T middle pace reads that pace as seconds per km; 18 minutes at 270 s/km
  // is 4 km, so 2 blocks of 2 km.
  double km = std::min({minutes * 60 / (*paces)->middle(Zone::T), day.capMetres(Zone::T, kLongRunCapFactor) / 1000,
                        day.dayKm - 8});
  int blocks = km >= 6 ? 3 : 2;
  double each = roundToStep(km / blocks, 0.5);
  if (each < 1.5) return easyLongRun(day);
  return blocksRun(day, Zone::T, blocks, each);
}
}  // namespace

BuiltSession fastFinish(const SessionDay& day, Zone zone, double targetKm) {
  double cap = day.capMetres(zone, kLongRunCapFactor) / 1000;
  double f = roundToStep(std::min({targetKm, cap, day.dayKm - 8}), 1);
  if (f < 3) return easyLongRun(day);
  return finishLongRun(day, zone, f);
}

MaybeSession longRunVariant(const SessionDay& day) {
  auto variant = variantForWeek(day);
  if (!variant) return std::optional<BuiltSession>();
  switch (*variant) {
    case LongVariant::Easy:
      return easyLongRun(day);
    case LongVariant::Finish:
      return fastFinish(day, Zone::M, *day.o.phase == Phase::Specific ? 8 + 12 * day.p : 3 + 4 * day.p);
    case LongVariant::MpBlocks:
      return marathonPaceBlocks(day);
    case LongVariant::TBlocks: {
      auto s = thresholdBlocks(day);
      // A missing VDOT reaches the caller here as needPaces's error.
      if (!s) return std::unexpected(s.error());
      return std::optional<BuiltSession>(std::move(*s));
    }
  }
  return std::optional<BuiltSession>();
}

}  // namespace tarvolen::model
