/*
 * Suggests the length, km ramp and cutback for a block of a given lane and kind. It starts from
 * the kind's template and rescales the template's km to a prior volume when one is known.
 * previousBlock and lastWeekKm supply that volume from the plan, and suggestedDefaults combines it
 * with the template. defaultsLine renders the result as a sentence, and applyDefaults and
 * matchesDefaults write the suggestion into a block or compare it with one.
 */
#include "core/model/blocks/defaults.h"

#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/library.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

// 1st, 2nd, 3rd, 4th … 11th, 12th, 13th … 21st.
std::string ordinal(std::uint32_t n) {
  std::string suffix = "th";
  // Endings 11–13 in the last two digits take th: 112 gives 112th, while 122 gives 122nd.
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// These lanes and kinds keep the template km whatever the prior volume.
bool keepsTemplateKm(Lane lane, BlockKind kind) {
  return lane == Lane::Ride || kind == BlockKind::Recovery || kind == BlockKind::ReturnToRun ||
         kind == BlockKind::OffSeason;
}

}  // namespace

std::string_view defaultsBasisKey(DefaultsBasis basis) {
  switch (basis) {
    case DefaultsBasis::PreviousBlock: return "previous block";
    case DefaultsBasis::RecentWeeks: return "recent weeks";
    case DefaultsBasis::Template: return "template";
  }
  return "template";
}

const ModelBlock* previousBlock(const ModelPlan& plan, Lane lane, calendar::Day start,
                                    std::string_view excludeId) {
  const ModelBlock* best = nullptr;
  for (const auto& b : plan.blocks) {
    // The lane is compared by its string key. Blocks of 0 weeks are skipped because their end lies
    // before their start.
    if (b.lane != laneKey(lane) || b.id == excludeId || b.weeks == 0) continue;
    calendar::Day end = blockEnd(b);
    int before = calendar::daysBetween(end, start);
    // before counts the days from the candidate's end to start. 1 means it ended the day before;
    // blocks ending on or after start, or more than 21 days earlier, do not count.
    if (before < 1 || before > kPreviousBlockReachDays) continue;
    // The latest end wins; on an equal end the earlier block in plan order stays.
    if (!best || end > blockEnd(*best)) best = &b;
  }
  return best;
}

double lastWeekKm(const records::Block& block) {
  auto km = blockWeekKm(block);
  return km.empty() ? 0 : km.back();
}

std::optional<SuggestedDefaults> suggestedDefaults(Lane lane, BlockKind kind, std::optional<double> previousKm,
                                                   std::optional<double> recentKm) {
  const BlockTemplate* t = templateForKind(lane, kind);
  if (!t) return std::nullopt;
  SuggestedDefaults d{.weeks = t->weeks,
                      .cutbackEvery = t->cutbackEvery,
                      .cutbackFactor = t->cutbackFactor,
                      .startKm = t->startKm,
                      .peakKm = t->peakKm,
                      .basis = DefaultsBasis::Template};
  bool hasPrevious = previousKm && *previousKm > 0;
  bool hasRecent = recentKm && *recentKm > 0;
  if (keepsTemplateKm(lane, kind) || (!hasPrevious && !hasRecent)) return d;
  // The previous block wins over recent weeks. E.g. base 62 with run-base's 45→65 gives start 60,
  // and peak 62 × 65 ÷ 45 ≈ 89.6, which rounds to 90.
  double base = hasPrevious ? *previousKm : *recentKm;
  d.basis = hasPrevious ? DefaultsBasis::PreviousBlock : DefaultsBasis::RecentWeeks;
  d.startKm = numbers::roundToStep(base, 5);
  d.peakKm = numbers::roundToStep(base * (t->peakKm / t->startKm), 5);
  return d;
}

std::string defaultsLine(const SuggestedDefaults& d, std::string_view previousName, double previousKm) {
  using numbers::formatShortest;
  std::string line = "Defaults: " + std::to_string(d.weeks) + (d.weeks == 1 ? " week · " : " weeks · ");
  line += formatShortest(d.startKm);
  // The arrow and peak are left out when the ramp is flat.
  if (d.peakKm != d.startKm) line += " → " + formatShortest(d.peakKm);
  line += " km/week";
  if (d.cutbackEvery && *d.cutbackEvery > 1) {
    line += " · cutback every " + ordinal(*d.cutbackEvery) + " week at " +
            formatShortest(numbers::roundHalfUp(d.cutbackFactor * 100)) + " %";
  } else {
    line += " · no cutback";
  }
  if (d.basis == DefaultsBasis::PreviousBlock) {
    line += " · starts where “" + std::string(previousName) + "” ends (" + formatShortest(previousKm) + " km)";
  } else if (d.basis == DefaultsBasis::RecentWeeks) {
    line += " · starts at your recent weekly volume";
  }
  return line;
}

records::Block applyDefaults(records::Block block, const SuggestedDefaults& d) {
  block.weeks = d.weeks;
  block.startKm = d.startKm;
  block.peakKm = d.peakKm;
  block.cutbackEvery = d.cutbackEvery;
  block.cutbackFactor = d.cutbackFactor;
  // Both are reset so the new rule and ramp decide every week; with no per-week data left, nothing
  // needs trimming.
  block.cutbackWeeks.reset();
  block.overrides.clear();
  return block;
}

bool matchesDefaults(const records::Block& block, const SuggestedDefaults& d) {
  // A listed cutback list, even an empty one, counts as a difference from the defaults.
  return block.weeks == d.weeks && block.startKm == d.startKm && block.peakKm == d.peakKm &&
         block.cutbackEvery == d.cutbackEvery && block.cutbackFactor == d.cutbackFactor && !block.cutbackWeeks &&
         block.overrides.empty();
}

}  // namespace tarvolen::model
