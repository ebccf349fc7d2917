/*
 * Rebuilds an existing block as another kind from the library. The block's template supplies the
 * name, and suggestedDefaults supplies the km and cutback rule, seeded by the last week of the
 * lane's previous block. For kinds that build toward something, nextBlock finds the lane's block
 * starting soonest after this one ends, within kNextBlockReachDays, and the peak is capped so the
 * two blocks meet without a jump.
 */
#include "core/model/blocks/replace_kind.h"

#include <algorithm>

#include "core/model/block_span.h"
#include "core/model/blocks/defaults.h"
#include "core/model/blocks/library.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

// The earliest block of the lane starting after `block` ends and within 3 weeks.
const ModelBlock* nextBlock(const ModelPlan& plan, const ModelBlock& block) {
  const ModelBlock* best = nullptr;
  // Distances are measured from this block's last day to each other block's first day.
  calendar::Day end = blockEnd(block);
  for (const auto& b : plan.blocks) {
    if (b.lane != block.lane || b.id == block.id) continue;
    int after = calendar::daysBetween(end, blockStart(b));
    // A block starting on or before that last day is skipped, and so is one starting more than 21
    // days after it, as too far to join.
    if (after < 1 || after > kNextBlockReachDays) continue;
    // The earliest start among the remaining blocks wins; a tie keeps the block met first in plan
    // order.
    if (!best || blockStart(b) < blockStart(*best)) best = &b;
  }
  return best;
}

bool joinsNextBlock(BlockKind kind) {
  return kind != BlockKind::Taper && kind != BlockKind::Recovery && kind != BlockKind::OffSeason &&
         kind != BlockKind::ReturnToRun;
}

}  // namespace

std::expected<records::Block, std::string> replaceFromLibrary(const ModelPlan& plan, const ModelBlock& block,
                                                              BlockKind kind, std::optional<double> recentKm) {
  auto lane = parseLane(block.lane);
  const BlockTemplate* t = lane ? templateForKind(*lane, kind) : nullptr;
  if (!t)
    return std::unexpected("no library block for '" + std::string(blockKindKey(kind)) + "' in the " + block.lane +
                           " lane");

  std::optional<double> previousKm;
  // The lane's block before this one supplies its last week's km; with no such block, previousKm
  // stays empty and the suggestion relies on recentKm alone.
  if (const ModelBlock* prev = previousBlock(plan, *lane, blockStart(block), block.id))
    previousKm = lastWeekKm(*prev);
  // A template exists, so there is a suggestion.
  SuggestedDefaults d = suggestedDefaults(*lane, kind, previousKm, recentKm).value_or(SuggestedDefaults{});
  double start = d.startKm;
  double peak = d.peakKm;

  if (joinsNextBlock(kind))
    if (const ModelBlock* next = nextBlock(plan, block))
      peak = std::min(peak, std::max(start, numbers::roundToStep(next->startKm * 1.1, 5)));

  // Copying the old block keeps its id, lane, start week, length, notes and listed cutback weeks;
  // the lines below replace or clear the rest.
  records::Block out = block;
  out.kind = std::string(blockKindKey(kind));
  out.name = std::string(t->name);
  out.startKm = start;
  out.peakKm = peak;
  out.cutbackEvery = d.cutbackEvery;
  out.cutbackFactor = d.cutbackFactor;
  // Overrides, focus and runs per week are cleared, so nothing set for the old kind carries into
  // the new one.
  out.overrides.clear();
  out.focus.reset();
  out.runsPerWeek.reset();
  return out;
}

}  // namespace tarvolen::model
