/*
 * fitPlan builds the library plan and optionally appends a recovery block. It then compares each
 * run block of the plan with the new span, which runs from the first added block's start up to the
 * Monday after the last one's end. Blocks wholly inside are removed, and blocks that partly
 * overlap are cut into pieces outside the span by piece. The before and after lists become one
 * blocks change. previewBlocks shows the plan as if that change were applied.
 */
#include "core/model/library/fit_plan.h"

#include <set>

#include "core/model/block_span.h"
#include "core/model/block_trim.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/generated_ids.h"

namespace tarvolen::model::library {

namespace {

// Weeks i to j − 1 of `old` as a block of their own.
ModelBlock piece(const ModelBlock& old, const std::vector<double>& plainKm, int i, int j, std::string id) {
  ModelBlock b = old;
  b.id = std::move(id);
  b.start = calendar::addWeeks(blockStart(old), i);
  b.startWeek = calendar::toIso(b.start);
  b.weeks = static_cast<std::uint32_t>(j - i);
  // Ends come from the plain ramp, so the piece's own ramp passes through the old block's base
  // values at its first and last week.
  b.startKm = plainKm[static_cast<std::size_t>(i)];
  b.peakKm = plainKm[static_cast<std::size_t>(j - 1)];
  b.overrides.clear();
  for (const auto& [week, km] : records::overridesByWeek(old))
    if (static_cast<int>(week) >= i && static_cast<int>(week) < j) b.overrides[std::to_string(week - i)] = km;
  // A piece gets a cutbackWeeks list only when the old block had one; that list may end up empty.
  if (old.cutbackWeeks) {
    b.cutbackWeeks.emplace();
    for (std::uint32_t week : *old.cutbackWeeks)
      if (static_cast<int>(week) >= i && static_cast<int>(week) < j) b.cutbackWeeks->push_back(week - i);
  }
  // The start is read before b is moved into trimBlock, then paired with the trimmed record.
  calendar::Day start = b.start;
  return ModelBlock{trimBlock(std::move(b)), start};
}

// The block's km per week as a plain ramp: no cutbacks, no overrides.
std::vector<double> plainRamp(const ModelBlock& block) {
  ModelBlock plain = block;
  plain.cutbackEvery.reset();
  plain.cutbackWeeks.reset();
  plain.overrides.clear();
  return blockWeekKm(plain);
}

}  // namespace

std::optional<FittedPlan> fitPlan(const ModelPlan& plan, const BuildRequest& request, bool addRecovery) {
  std::optional<BuiltPlan> built = buildPlan(request);
  if (!built) return std::nullopt;
  FittedPlan fit;
  fit.added = built->blocks;
  if (addRecovery) {
    // buildPlan's ids used counter values 0 to n − 1, so added.size() continues that series for
    // the recovery id.
    fit.added.push_back(recoveryBlock(request.distance, request.peakKm, built->lastWeek,
                                      seriesId("b", IdSeries::Library, request.nowMs, fit.added.size())));
  }
  fit.planLabel = planLabel(request.distance, built->weeks, built->peakKm);
  fit.label = "apply \u201c" + fit.planLabel + "\u201d";

  // added is never empty, since buildPlan always appends a taper.
  calendar::Day spanStart = blockStart(fit.added.front());
  calendar::Day spanEnd = calendar::addDays(blockEnd(fit.added.back()), 1);  // the Monday after
  std::uint64_t counter = 0;
  for (const ModelBlock& old : plan.blocks) {
    // Ride blocks and zero-week blocks are never changed.
    if (old.lane != "run" || old.weeks == 0) continue;
    calendar::Day start = blockStart(old), end = blockEnd(old);
    // No overlap: the block starts at or after the span's end, or ends before its start.
    if (start >= spanEnd || end < spanStart) continue;
    if (start >= spanStart && end < spanEnd) {
      fit.removed.push_back(old);
      continue;
    }
    std::vector<double> plainKm = plainRamp(old);
    TrimmedBlock trim{old, {}};
    int weeks = static_cast<int>(old.weeks);
    // The part before the span covers weeks 0 up to the span start's index and keeps the old id. A
    // block starting 4 weeks early keeps weeks 0–3.
    if (start < spanStart) trim.pieces.push_back(piece(old, plainKm, 0, calendar::weeksBetween(start, spanStart), old.id));
    if (end >= spanEnd) {
      // Ids stay unique: a block cut on both sides keeps its id on the front piece, and its back
      // piece gets a new Fit-series id.
      std::string id = trim.pieces.empty() ? old.id : seriesId("b", IdSeries::Fit, request.nowMs, counter++);
      trim.pieces.push_back(piece(old, plainKm, calendar::weeksBetween(start, spanEnd), weeks, std::move(id)));
    }
    fit.trimmed.push_back(std::move(trim));
  }

  // before lists removed blocks, then trimmed blocks' old forms; after lists the pieces, then the
  // added blocks. Undoing swaps the two lists.
  fit.before = fit.removed;
  for (const TrimmedBlock& t : fit.trimmed) fit.before.push_back(t.old);
  for (const TrimmedBlock& t : fit.trimmed)
    for (const ModelBlock& p : t.pieces) fit.after.push_back(p);
  for (const ModelBlock& b : fit.added) fit.after.push_back(b);
  fit.built = std::move(*built);
  return fit;
}

std::vector<ModelBlock> previewBlocks(const ModelPlan& plan, const std::vector<ModelBlock>& before,
                                          const std::vector<ModelBlock>& after) {
  std::set<std::string> replaced;
  // Dropping ids from both lists lets a piece that kept its old id replace the old block instead
  // of appearing twice.
  for (const ModelBlock& b : before) replaced.insert(b.id);
  for (const ModelBlock& b : after) replaced.insert(b.id);
  std::vector<ModelBlock> out;
  for (const ModelBlock& b : plan.blocks)
    if (!replaced.count(b.id)) out.push_back(b);
  // The after blocks go at the end, not where the blocks they replace stood.
  out.insert(out.end(), after.begin(), after.end());
  return out;
}

}  // namespace tarvolen::model::library
