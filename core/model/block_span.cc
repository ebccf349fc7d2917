#include "core/model/block_span.h"

namespace tarvolen::model {

Day blockStart(const records::Block& block) { return calendar::parseDate(block.startWeek).value_or(Day{}); }

Day blockEnd(const records::Block& block) {
  return calendar::addDays(blockStart(block), static_cast<int>(7 * static_cast<long long>(block.weeks) - 1));
}

bool blockCovers(const records::Block& block, Day day) { return blockStart(block) <= day && day <= blockEnd(block); }

bool blocksShareDay(const records::Block& a, const records::Block& b) {
  if (a.weeks == 0 || b.weeks == 0) return false;
  return blockStart(a) <= blockEnd(b) && blockStart(b) <= blockEnd(a);
}

}  // namespace tarvolen::model
