/*
 * Turns a block's ramp, cutback rule and overrides into the km for each week. A first pass marks
 * cutback weeks and counts build weeks. A second pass interpolates the build weeks, derives each
 * cutback from the last build value, and lays overrides over the rounded result.
 */
#include "core/model/blocks/block_weeks.h"

#include "core/model/blocks/cutbacks.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

std::vector<BlockWeek> blockWeeks(const records::Block& block) {
  std::vector<bool> cutback(block.weeks);
  std::uint32_t buildWeeks = 0;
  for (std::uint32_t i = 0; i < block.weeks; ++i) {
    cutback[i] = isCutbackWeek(block, i);
    if (!cutback[i]) ++buildWeeks;
  }
  auto overrides = records::overridesByWeek(block);

  std::vector<BlockWeek> out;
  out.reserve(block.weeks);
  std::uint32_t built = 0;
  // Seeded with startKm, so a cutback listed for week 0 scales startKm.
  double lastBuild = block.startKm;
  for (std::uint32_t i = 0; i < block.weeks; ++i) {
    double value;
    if (cutback[i]) {
      // From the unrounded week before, so rounding never compounds.
      value = lastBuild * block.cutbackFactor;
    } else {
      // A lone build week gets startKm, which avoids dividing by zero. E.g. 45→65 over 9 weeks
      // with every 4 has cutbacks at 3 and 7 and 7 build weeks, stepping 20/6: week 3 is 51.67 ×
      // 0.8 ≈ 41.3, shown as 41.
      value = buildWeeks <= 1 ? block.startKm
                              : block.startKm + (block.peakKm - block.startKm) * built / (buildWeeks - 1);
      ++built;
      lastBuild = value;
    }
    BlockWeek week{.km = numbers::roundHalfUp(value), .overridden = false, .cutback = cutback[i]};
    if (auto it = overrides.find(i); it != overrides.end()) {
      week.km = it->second;
      week.overridden = true;
    }
    out.push_back(week);
  }
  return out;
}

std::vector<double> blockWeekKm(const records::Block& block) {
  std::vector<double> out;
  for (const auto& w : blockWeeks(block)) out.push_back(w.km);
  return out;
}

}  // namespace tarvolen::model
