/*
 * Cuts a planned block down to the weeks inside a span of Mondays. Each kept week's km is pinned
 * as an override, so the cut block plans the same km per week as the original did.
 */
#include "core/share/block_cut.h"

#include <algorithm>

#include "core/model/blocks/block_weeks.h"

namespace tarvolen::share {

std::optional<model::ModelBlock> cutBlock(const model::ModelBlock& block, calendar::Day first, calendar::Day last) {
  if (block.weeks == 0 || last < first) return std::nullopt;
  // Week offsets are kept within the block: a span that starts before the block gives from 0. For
  // a 10-week block and a span of weeks 3 to 5 after its start, from is 3 and to is 5.
  int from = std::max(0, calendar::weeksBetween(block.start, first));
  int to = std::min(static_cast<int>(block.weeks) - 1, calendar::weeksBetween(block.start, last));
  if (from > to) return std::nullopt;
  if (from == 0 && to == static_cast<int>(block.weeks) - 1) return block;
  std::vector<double> km = model::blockWeekKm(block);
  model::ModelBlock cut = block;
  cut.start = calendar::addWeeks(block.start, from);
  cut.startWeek = calendar::toIso(cut.start);
  cut.weeks = static_cast<std::uint32_t>(to - from + 1);
  cut.startKm = km[from];
  cut.peakKm = *std::max_element(km.begin() + from, km.begin() + to + 1);
  cut.cutbackEvery = std::nullopt;
  cut.overrides.clear();
  // Override keys count from the new start, so the example's weeks 3 to 5 become "0", "1" and "2".
  for (int i = from; i <= to; ++i) cut.overrides[std::to_string(i - from)] = km[i];
  if (block.cutbackWeeks) {
    std::vector<std::uint32_t> kept;
    for (std::uint32_t w : *block.cutbackWeeks)
      if (static_cast<int>(w) >= from && static_cast<int>(w) <= to) kept.push_back(w - static_cast<std::uint32_t>(from));
    cut.cutbackWeeks = std::move(kept);
  }
  return cut;
}

}  // namespace tarvolen::share
