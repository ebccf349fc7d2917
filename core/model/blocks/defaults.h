#pragma once
// The defaults suggested for a new or re-kinded block, and the editor's line
// that explains them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/block_kinds.h"

namespace tarvolen::model {

enum class DefaultsBasis { PreviousBlock, RecentWeeks, Template };

// "previous block", "recent weeks", "template".
std::string_view defaultsBasisKey(DefaultsBasis basis);

// How far back a block of the lane may end and still count as the previous one.
inline constexpr int kPreviousBlockReachDays = 21;

// The latest-ending block of the lane (other than `excludeId`) that ends
// within the 3 weeks before `start`; null when none does.
const ModelBlock* previousBlock(const ModelPlan& plan, Lane lane, calendar::Day start,
                                    std::string_view excludeId);

// The km of a block's last week (0 for a block without weeks).
double lastWeekKm(const records::Block& block);

struct SuggestedDefaults {
  std::uint32_t weeks = 0;
  std::optional<std::uint32_t> cutbackEvery;
  double cutbackFactor = 1;
  double startKm = 0;
  double peakKm = 0;
  DefaultsBasis basis = DefaultsBasis::Template;
};

// Length and cutback from the kind's template. The km are the template's for
// recovery, return-to-run, off-season, any ride block, or when neither the
// previous block's last week nor the recent weekly km is above 0; otherwise
// they scale from that base (previous block first): start = base and peak =
// base × template peak ÷ template start, each rounded to the nearest 5.
// None when the kind has no template in the lane.
std::optional<SuggestedDefaults> suggestedDefaults(Lane lane, BlockKind kind, std::optional<double> previousKm,
                                                   std::optional<double> recentKm);

// "Defaults: 9 weeks · 45 → 65 km/week · cutback every 4th week at 80 % ·
// starts where “Base” ends (62 km)". `previousName` and `previousKm` are used
// when the basis is the previous block.
std::string defaultsLine(const SuggestedDefaults& d, std::string_view previousName, double previousKm);

// The block with the defaults' length, km and cutback rule, no listed cutback
// weeks and no overrides ("Use these"; trimmed).
records::Block applyDefaults(records::Block block, const SuggestedDefaults& d);

// True when applying the defaults would change nothing ("Using defaults").
bool matchesDefaults(const records::Block& block, const SuggestedDefaults& d);

}  // namespace tarvolen::model
