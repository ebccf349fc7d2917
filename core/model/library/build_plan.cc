/*
 * Builds a library plan. It rounds and clamps the week count, derives the level and taper length,
 * and places the span so it ends in race week or starts on the given week. It then lays the
 * recipe's phases over a linear km ramp from a start volume to the peak across the non-taper
 * weeks, followed by one taper block. One shared counter numbers the new blocks' ids in order.
 * recoveryBlock and planLabel are separate helpers used by the fitting code.
 */
#include "core/model/library/build_plan.h"

#include <algorithm>

#include "core/checks/check_text.h"
#include "core/model/generated_ids.h"
#include "core/model/library/phase_weeks.h"
#include "core/model/library/recipes.h"
#include "core/model/vocabulary/levels.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model::library {

namespace {

constexpr double kCutbackFactor = 0.8;
constexpr double kRecoveryMaxKm = 60;

std::string blockName(DistanceClass distance, std::string_view part) {
  // Produces "<distance title> · <part>", joined by a middle dot.
  return std::string(distanceClassInfo(distance).titleName) + " \u00b7 " + std::string(part);
}

std::string emphasisKey(Emphasis e) {
  for (const auto& info : kEmphases)
    if (info.emphasis == e) return std::string(info.key);
  // Empty text when the emphasis is not listed in kEmphases.
  return "";
}

ModelBlock newBlock(std::string id, std::string name, BlockKind kind, calendar::Day start, int weeks,
                        double startKm, double peakKm) {
  ModelBlock b;
  b.id = std::move(id);
  b.lane = "run";
  b.kind = std::string(blockKindKey(kind));
  b.name = std::move(name);
  b.startWeek = calendar::toIso(start);
  b.start = start;
  b.weeks = static_cast<std::uint32_t>(weeks);
  b.startKm = startKm;
  b.peakKm = peakKm;
  // Factor 1 is what the taper and recovery blocks keep; phase blocks set 0.8 later.
  b.cutbackFactor = 1;
  return b;
}

}  // namespace

std::optional<BuiltPlan> buildPlan(const BuildRequest& request) {
  if (!request.raceDate && !request.startWeek) return std::nullopt;
  const DistanceClass distance = request.distance;
  BuiltPlan plan;

  double asked = numbers::roundHalfUp(request.weeks);
  int w = static_cast<int>(std::clamp(asked, double(kMinPlanWeeks), double(kMaxPlanWeeks)));
  // The warning compares with the rounded value. Asking 17.5 rounds to 18 without a warning, while
  // asking 30 clamps to the maximum and warns.
  if (w != asked) plan.warnings.push_back("Plans run 10\u201324 weeks; using " + std::to_string(w) + ".");
  const double p = std::max(kMinPeakKm, request.peakKm);
  plan.weeks = w;
  plan.peakKm = p;
  plan.level = levelBand(distance, p);
  plan.levelName = std::string(levelInfo(plan.level).name);
  const int t = taperWeeks(distance, p, w);
  const int b = w - t;

  const std::optional<double> c = request.currentKm;
  // Start km is the current volume held between half the peak and the peak, or 0.7 × peak when
  // unknown. For example, p 80 with current 30 gives 40, and current 100 gives 80.
  const double s = std::min(p, std::max(0.5 * p, c ? *c : 0.7 * p));

  // Warns only for a positive current volume whose jump exceeds 1.5× (plans of 12 weeks or fewer)
  // or 1.8×. With current 40 over 18 weeks the limit is 72, so a peak of 80 warns.
  if (c && *c > 0 && p > *c * (w <= 12 ? 1.5 : 1.8)) {
    plan.warnings.push_back("Peak " + checks::whole(p) + " km is " + std::to_string(checks::percentAbove(p, *c)) +
                            " % above your current " + checks::whole(*c) + " km/week; " + std::to_string(w) +
                            " weeks may be short for that jump (rule of thumb). Lower the peak or pick a longer plan.");
  }
  if (distance == DistanceClass::Marathon && plan.level == 1 && w < 14) {
    plan.warnings.push_back("A marathon at low volume needs time: 16+ weeks are safer than " + std::to_string(w) +
                            ".");
  }

  // When both dates are given, the race date wins. Either way, startWeek lies w − 1 weeks before
  // lastWeek, so the span is exactly w weeks.
  plan.lastWeek = request.raceDate ? calendar::weekStartOf(*request.raceDate)
                                   : calendar::addWeeks(calendar::weekStartOf(*request.startWeek), w - 1);
  plan.startWeek = calendar::addWeeks(plan.lastWeek, -(w - 1));

  // Linear from s at week 0 to p at week b − 1; b ≤ 1 returns p to avoid dividing by zero. For
  // example, s 40, p 80, b 15 gives ramp(7) = 60.
  auto ramp = [&](int k) { return b <= 1 ? p : s + (p - s) * k / (b - 1); };
  std::uint64_t counter = 0;
  auto nextId = [&] { return seriesId("b", IdSeries::Library, request.nowMs, counter++); };

  std::span<const LibraryPhase> phases = recipe(distance);
  std::vector<int> weeks = phaseWeeks(distance, b);
  int k = 0;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    int n = weeks[i];
    // A zero-week phase is skipped without advancing k, so the next phase starts where this one
    // would have.
    if (n <= 0) continue;
    const LibraryPhase& ph = phases[i];
    // Start km is the ramp at the block's first week k and peak km is the ramp at its last week k
    // + n − 1, both rounded half up.
    ModelBlock block = newBlock(nextId(), blockName(distance, ph.name), ph.kind,
                                    calendar::addWeeks(plan.startWeek, k), n, numbers::roundHalfUp(ramp(k)),
                                    numbers::roundHalfUp(ramp(k + n - 1)));
    // Blocks of 4+ weeks cut back every 4th week, 3-week blocks every 3rd, and shorter ones get no
    // cutbackEvery, though the factor is still set.
    if (n >= 4) block.cutbackEvery = 4;
    else if (n == 3) block.cutbackEvery = 3;
    block.cutbackFactor = kCutbackFactor;
    records::BlockFocus focus;
    focus.distance = std::string(distanceClassKey(distance));
    focus.stage = std::string(stageKey(ph.phase == Phase::Specific ? Stage::Specific : Stage::General));
    focus.phase = std::string(phaseKey(ph.phase));
    // Base phases never carry the emphasis.
    if (request.emphasis && ph.phase != Phase::Base) focus.emphasis = emphasisKey(*request.emphasis);
    focus.runsPerWeek = request.runsPerWeek;
    block.focus = std::move(focus);
    plan.blocks.push_back(std::move(block));
    k += n;
  }

  TaperFractions f = taperFractions(t);
  // The taper starts right after the b phase weeks and ends in lastWeek. Its km are fractions of
  // the peak for its first and last week.
  ModelBlock taper = newBlock(nextId(), blockName(distance, "Taper"), BlockKind::Taper,
                                  calendar::addWeeks(plan.startWeek, b), t, numbers::roundHalfUp(p * f.first),
                                  numbers::roundHalfUp(p * f.last));
  records::BlockFocus focus;
  focus.distance = std::string(distanceClassKey(distance));
  focus.stage = "specific";
  focus.phase = "specific";
  taper.focus = std::move(focus);
  plan.blocks.push_back(std::move(taper));
  return plan;
}

ModelBlock recoveryBlock(DistanceClass distance, double peakKm, calendar::Day raceWeek, std::string id) {
  int weeks = recoveryWeeks(distance);
  // For a marathon with peak 80 this gives start min(60, 24) = 24, and for more than one week a
  // peak of min(60, 48) = 48.
  double startKm = std::min(kRecoveryMaxKm, numbers::roundHalfUp(peakKm * (distance == DistanceClass::Marathon ? 0.3 : 0.45)));
  double peak = std::min(kRecoveryMaxKm, numbers::roundHalfUp(peakKm * (weeks > 1 ? 0.6 : 0.45)));
  return newBlock(std::move(id), "Recovery", BlockKind::Recovery, calendar::addWeeks(raceWeek, 1), weeks, startKm, peak);
}

std::string planLabel(DistanceClass distance, int weeks, double peakKm) {
  return std::string(distanceClassInfo(distance).titleName) + ", " + std::to_string(weeks) + " weeks, peak " +
         checks::whole(peakKm) + " km";
}

}  // namespace tarvolen::model::library
