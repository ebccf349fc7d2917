/*
 * Computes which calendar days a block covers from its start day and week count, and whether two
 * blocks overlap.
 */
#include "core/model/block_span.h"

namespace tarvolen::model {

Day blockEnd(const ModelBlock& block) {
  // The multiplication is done in long long so that 7 × weeks cannot wrap before the narrowing to
  // int; 0 weeks gives start minus one day.
  return calendar::addDays(block.start, static_cast<int>(7 * static_cast<long long>(block.weeks) - 1));
}

bool blockCovers(const ModelBlock& block, Day day) { return block.start <= day && day <= blockEnd(block); }

bool blocksShareDay(const ModelBlock& a, const ModelBlock& b) {
  // Without this guard a 0-week block, whose end lies before its start, could still pass the
  // overlap test against a block covering its start day.
  if (a.weeks == 0 || b.weeks == 0) return false;
  return a.start <= blockEnd(b) && b.start <= blockEnd(a);
}

}  // namespace tarvolen::model
