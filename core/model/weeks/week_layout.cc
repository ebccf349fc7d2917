/*
 * Derives a run block's weekly day layout and its run count. runBlockFacts parses the block once
 * into facts. focusAdaptedLayout picks and adapts a template from those facts. layoutForVolume
 * then fits the run count to the week's km and shares the easy km evenly. longRunCapKm bounds the
 * long run by time at easy pace and, for marathons, by level.
 */
#include "core/model/weeks/week_layout.h"

#include <algorithm>
#include <cmath>

#include "core/model/block_focus.h"
#include "core/model/vocabulary/levels.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

constexpr double kEasyCeilingMin = 75;  // the longest easy run, in minutes
constexpr double kKmPerRun = 10;        // outside focused blocks, about one run per 10 km
constexpr int kMinRuns = 3;
constexpr int kMaxRunsUnfocused = 6;
constexpr int kMaxRuns = 7;
constexpr int kEasyKindFloor = 4;

}  // namespace

std::expected<RunBlockFacts, std::string> runBlockFacts(const records::Block& block) {
  RunBlockFacts facts;
  std::optional<BlockKind> kind = parseBlockKind(block.kind);
  if (!kind) return std::unexpected("unknown block kind '" + block.kind + "'");
  facts.kind = *kind;
  // An unknown focus distance leaves focusDistance unset, and the level with it.
  if (block.focus) facts.focusDistance = parseDistanceClass(block.focus->distance);
  facts.phase = blockPhase(block);
  facts.stage = blockStage(block);
  if (facts.focusDistance) facts.level = levelBand(*facts.focusDistance, block.peakKm);
  // The block's own runs per week takes precedence over the one in its focus.
  if (block.runsPerWeek) {
    facts.chosenRunsPerWeek = static_cast<int>(*block.runsPerWeek);
  } else if (block.focus && block.focus->runsPerWeek) {
    facts.chosenRunsPerWeek = static_cast<int>(*block.focus->runsPerWeek);
  }
  return facts;
}

DayLayout focusAdaptedLayout(const records::Block& block, const RunBlockFacts& facts) {
  if (!facts.focused()) return dayTemplate(facts.kind);
  DistanceClass distance = *facts.focusDistance;
  DayLayout layout;
  if (isFocusableKind(facts.kind)) {
    layout = focusTemplate(distance, facts.phase);
    // An emphasis that doesn't parse is ignored.
    if (block.focus->emphasis) {
      if (std::optional<Emphasis> e = parseEmphasis(*block.focus->emphasis)) layout = applyEmphasis(std::move(layout), *e);
    }
    layout = applyQualityLimit(std::move(layout), facts.phase, facts.level);
  } else if (facts.kind == BlockKind::Taper) {
    layout = adaptTaper(dayTemplate(facts.kind), distance);
  } else {
    layout = dayTemplate(facts.kind);
  }
  if (isRecountedToFocus(facts.kind)) {
    // Without a chosen count, the level's default runs per week is used.
    layout = setRunCount(std::move(layout), facts.chosenRunsPerWeek.value_or(levelInfo(facts.level).defaultRunsPerWeek));
  }
  return layout;
}

int runsFromVolume(const RunBlockFacts& facts, const DayLayout& layout, double weekKm, double easyPaceSPerKm) {
  if (facts.chosenRunsPerWeek) return *facts.chosenRunsPerWeek;
  // Example: 75 minutes at 360 s/km is 12.5 km, the most one easy run covers.
  double easyCeilingKm = kEasyCeilingMin * 60 / easyPaceSPerKm;
  bool hasLong = hasLongSlot(layout);
  double nonLongKm = hasLong ? weekKm * (1 - longShareOf(layout)) : weekKm;
  // Example: 50 km with long share 0.3 leaves 35 km; ceil(35 / 12.5) = 3 runs, plus the long run,
  // gives 4.
  int needed = (hasLong ? 1 : 0) + static_cast<int>(std::ceil(nonLongKm / easyCeilingKm));
  int count = static_cast<int>(layout.size());
  // Focused blocks never drop below their template's count, and they add runs only up to 7.
  if (facts.focused()) return std::max(count, std::min(kMaxRuns, needed));
  int byKm = static_cast<int>(numbers::roundHalfUp(weekKm / kKmPerRun));
  int floor = isEasyKind(facts.kind) ? std::min(count, kEasyKindFloor) : kMinRuns;
  // Unfocused: about one run per 10 km, or more when the easy ceiling needs it, capped at 6. The
  // floor is 3, or for easy kinds the template count up to 4. Example: 45 km gives round(4.5) = 5.
  return std::max(floor, std::min(kMaxRunsUnfocused, std::max(byKm, needed)));
}

DayLayout layoutForVolume(const RunBlockFacts& facts, DayLayout layout, double weekKm, double easyPaceSPerKm,
                          const std::vector<int>& rideDays) {
  int runs = runsFromVolume(facts, layout, weekKm, easyPaceSPerKm);
  if (runs == static_cast<int>(layout.size())) return layout;
  std::optional<int> rest;
  // Days are tried in this fixed order; the first one free of both runs and rides becomes the rest
  // hint, and when none is free no hint is passed.
  for (int day : {0, 4, 2, 5, 3, 1, 6}) {
    bool taken = std::any_of(layout.begin(), layout.end(), [&](const DaySlot& s) { return s.day == day; }) ||
                 std::find(rideDays.begin(), rideDays.end(), day) != rideDays.end();
    if (!taken) {
      rest = day;
      break;
    }
  }
  layout = setRunCount(std::move(layout), runs, rest);
  double easyTotal = 0;
  int easyCount = 0;
  for (const DaySlot& s : layout) {
    if (s.type == SessionKind::Easy || s.type == SessionKind::Recovery) {
      easyTotal += s.share;
      ++easyCount;
    }
  }
  for (DaySlot& s : layout) {
    // Easy and recovery slots all end up with an equal share of their combined total, so an added
    // or removed run doesn't leave their shares uneven.
    if (s.type == SessionKind::Easy || s.type == SessionKind::Recovery) s.share = easyTotal / easyCount;
  }
  return layout;
}

std::optional<double> longRunCapKm(const RunBlockFacts& facts, double easyPaceSPerKm) {
  if (!facts.focused()) return std::nullopt;
  // The time cap at easy pace; for example, a 180 minute cap at 360 s/km is 30 km. Marathons are
  // further held to the level cap, and the result is floored to whole km.
  double km = longRunTimeCapMin(*facts.focusDistance) * 60 / easyPaceSPerKm;
  if (*facts.focusDistance == DistanceClass::Marathon) km = std::min(km, levelInfo(facts.level).marathonLongRunCapKm);
  return std::floor(km);
}

}  // namespace tarvolen::model
