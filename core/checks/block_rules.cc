// The rules about single blocks and blocks of one lane: overlap,
// block-type-fit, block-ramp, block-no-cutback.
#include <algorithm>

#include "core/checks/check_text.h"
#include "core/checks/plan_rules.h"
#include "core/model/block_span.h"
#include "core/model/vocabulary/block_kinds.h"

namespace tarvolen::checks {

namespace {

using model::BlockKind;

// nullopt when the stored kind text names no known kind; most rules then skip the block, but the
// ramp rule still checks it.
std::optional<BlockKind> kindOf(const model::ModelBlock& b) { return model::parseBlockKind(b.kind); }

// A run block whose last week has not ended before this week.
bool notYetOver(const PlanFacts& facts, const model::ModelBlock& b) {
  // Blocks whose end falls before this week are past and no longer checked; non-run blocks never
  // count.
  return isRunBlock(b) && model::blockEnd(b) >= facts.thisWeek();
}

double highestWeek(const std::vector<double>& km) {
  // A block with no weeks gives 0, which never exceeds a positive ceiling.
  return km.empty() ? 0 : *std::max_element(km.begin(), km.end());
}

// Falls back to the kind's label when the kind has no separate check name.
std::string checkName(BlockKind kind) {
  std::string_view name = model::blockKindInfo(kind).checkName;
  return std::string(name.empty() ? model::blockKindInfo(kind).label : name);
}

}  // namespace

// Per lane, blocks are sorted by start week (ISO texts sort as dates) and each block is compared
// only with the one before it in that order; a start on or before the previous end gives one
// critical finding naming both.
std::vector<Finding> overlapRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  for (model::Lane lane : model::kLanes) {
    std::vector<const model::ModelBlock*> blocks;
    for (const model::ModelBlock& b : facts.plan().blocks)
      if (b.lane == model::laneKey(lane)) blocks.push_back(&b);
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const model::ModelBlock* a, const model::ModelBlock* b) { return a->startWeek < b->startWeek; });
    // Only neighbours in start order are compared, so a block overlapping one two places later is
    // reported only through the neighbouring pairs.
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      const model::ModelBlock& a = *blocks[i - 1];
      const model::ModelBlock& b = *blocks[i];
      if (model::blockStart(b) > model::blockEnd(a)) continue;
      Finding f;
      f.id = "overlap:" + a.id + ":" + b.id;
      f.rule = "overlap";
      f.severity = Severity::Critical;
      f.title = inQuotes(a.name) + " and " + inQuotes(b.name) + " overlap";
      f.detail = "Blocks in the same lane can't overlap: " + inQuotes(a.name) + " ends " +
                 calendar::formatDate(model::blockEnd(a)) + ", " + inQuotes(b.name) + " starts " +
                 calendar::formatDate(model::blockStart(b)) + ".";
      f.fix = "Shorten " + inQuotes(a.name) + " or move " + inQuotes(b.name) + " to start on " +
              calendar::formatDate(calendar::addDays(model::blockEnd(a), 1)) + ".";
      f.weekStart = b.startWeek;
      f.blockId = b.id;
      out.push_back(std::move(f));
    }
  }
  return out;
}

std::vector<Finding> blockTypeFitRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  for (const model::ModelBlock& b : facts.plan().blocks) {
    std::optional<BlockKind> kind = kindOf(b);
    if (!kind || !notYetOver(facts, b)) continue;
    // Recovery is capped at 60 km/week, OffSeason and ReturnToRun at 40; any other kind gets 0,
    // meaning no ceiling, and is skipped.
    double ceiling = *kind == BlockKind::Recovery                                          ? 60
                     : *kind == BlockKind::OffSeason || *kind == BlockKind::ReturnToRun ? 40
                                                                                          : 0;
    if (ceiling == 0) continue;
    double max = highestWeek(facts.weekKm(b));
    // Written as a negated greater-than so a week exactly at the ceiling does not fire.
    if (!(max > ceiling)) continue;
    Finding f;
    f.id = "block-type-fit:" + b.id;
    f.rule = "block-type-fit";
    f.severity = Severity::Warning;
    f.weekStart = b.startWeek;
    f.blockId = b.id;
    std::string name = checkName(*kind);
    f.title = inQuotes(b.name) + " runs " + whole(max) + " km/week as " + name;
    if (*kind == BlockKind::Recovery) {
      f.detail = "Recovery blocks are meant for up to about " + whole(ceiling) +
                 " km/week of easy running while the body recovers from the race.";
      f.fix = "Lower it to " + whole(ceiling) + " km/week at most.";
      BlockPatch patch;
      // The patch only lowers: a start or peak already under the ceiling is kept, and the block's
      // overrides are cleared (sent as an empty object).
      patch.peakKm = std::min(b.peakKm, ceiling);
      patch.startKm = std::min(b.startKm, ceiling);
      patch.clearOverrides = true;
      f.blockAction = BlockAction{"Lower to " + whole(ceiling) + " km/week", patch};
    } else {
      // Rising means the peak is more than 5 % above the start: start 40 and peak 50 rises (50 >
      // 42) and, being under 55, suggests Base; peak 60 suggests Volume; a flat 45 to 45 suggests
      // Maintenance.
      bool rising = above(b.peakKm, b.startKm * 1.05);
      BlockKind suggested = rising && b.peakKm >= 55 ? BlockKind::Volume
                            : rising                 ? BlockKind::Base
                                                     : BlockKind::Maintenance;
      std::string suggestedName = checkName(suggested);
      f.detail = name + " blocks are meant for up to about " + whole(ceiling) +
                 " km/week, with mostly easy running. At this volume the week gets more runs, but no quality or "
                 "long-run structure.";
      f.fix = "Switch it to " + suggestedName + " (keeps the dates and km), or lower the volume.";
      BlockPatch patch;
      patch.kind = std::string(model::blockKindKey(suggested));
      // A cutback every 4th week at 80 % is added only when switching to a building kind, the
      // block has none yet and lasts at least 6 weeks.
      if (suggested != BlockKind::Maintenance && !b.cutbackEvery && b.weeks >= 6) {
        patch.cutbackEvery = 4;
        patch.cutbackFactor = 0.8;
      }
      f.blockAction = BlockAction{"Switch to " + suggestedName, patch};
    }
    out.push_back(std::move(f));
  }
  return out;
}

// Each week from the second is compared with the largest of up to three weeks before it; a step
// counts when it is above 10 % and at least 5 km, and only the largest step per block is reported.
// Recovery and ReturnToRun are exempt, while blocks of unknown kind are still checked.
std::vector<Finding> blockRampRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  for (const model::ModelBlock& b : facts.plan().blocks) {
    std::optional<BlockKind> kind = kindOf(b);
    if (!notYetOver(facts, b) || (kind && (*kind == BlockKind::Recovery || *kind == BlockKind::ReturnToRun)))
      continue;
    const std::vector<double>& km = facts.weekKm(b);
    std::optional<std::size_t> best;
    double bestStep = 0, bestRef = 0;
    for (std::size_t i = 1; i < km.size(); ++i) {
      // With weeks 30, 33, 36, 42: index 1 is 33/30 - 1 = 10 %, not above 0.10; index 3 compares
      // 42 with max(30, 33, 36) = 36, a step of about 16.7 % and 6 km, so it counts.
      double ref = *std::max_element(km.begin() + static_cast<long>(i >= 3 ? i - 3 : 0), km.begin() + static_cast<long>(i));
      // A reference of 0 gives step 0, so a week after empty weeks never counts.
      double step = ref == 0 ? 0 : km[i] / ref - 1;
      if (!above(step, 0.10) || km[i] - ref < 5) continue;
      // On equal steps the earlier week stays, since a later one must be strictly above.
      if (!best || above(step, bestStep)) {
        best = i;
        bestStep = step;
        bestRef = ref;
      }
    }
    if (!best) continue;
    // The index is zero-based; the text counts weeks from 1.
    std::string n = std::to_string(*best + 1);
    std::string pct = std::to_string(percentAbove(km[*best], bestRef));
    Finding f;
    f.id = "block-ramp:" + b.id;
    f.rule = "block-ramp";
    f.severity = Severity::Info;
    f.title = inQuotes(b.name) + " steps up " + pct + " % in week " + n;
    f.detail = "Week " + n + " plans " + whole(km[*best]) + " km, " + pct +
               " % above the biggest of the weeks before it in the block. Large jumps were linked with injuries in "
               "novices; in trained runners the link is weak.";
    f.fix = "Spread the ramp over more weeks, or lower the peak.";
    // The finding's week is the block's start moved by the step's index in weeks.
    f.weekStart = calendar::toIso(calendar::addWeeks(model::blockStart(b), static_cast<int>(*best)));
    f.blockId = b.id;
    out.push_back(std::move(f));
  }
  return out;
}

// Only building kinds of six or more weeks with no cutback setting and a peak above the start are
// candidates; a block whose planned weeks already dip anywhere is taken as having a lighter week
// and skipped.
std::vector<Finding> blockNoCutbackRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  for (const model::ModelBlock& b : facts.plan().blocks) {
    std::optional<BlockKind> kind = kindOf(b);
    if (!kind || !notYetOver(facts, b)) continue;
    bool building = *kind == BlockKind::Base || *kind == BlockKind::Volume || *kind == BlockKind::Build ||
                    *kind == BlockKind::Speed || *kind == BlockKind::Threshold;
    if (!building || b.weeks < 6 || b.cutbackEvery || !(b.peakKm > b.startKm)) continue;
    const std::vector<double>& km = facts.weekKm(b);
    bool dips = false;
    for (std::size_t i = 1; i < km.size(); ++i) dips = dips || km[i] < km[i - 1];
    if (dips) continue;
    Finding f;
    f.id = "block-no-cutback:" + b.id;
    f.rule = "block-no-cutback";
    f.severity = Severity::Info;
    f.title = inQuotes(b.name) + " builds for " + std::to_string(b.weeks) + " weeks without a cutback";
    f.detail =
        "A lighter week every 3\u20135 weeks lets the training sink in; the plan library uses one every 4th week at "
        "about 80 %.";
    f.fix = "Add a cutback every 4th week.";
    f.weekStart = b.startWeek;
    f.blockId = b.id;
    BlockPatch patch;
    patch.cutbackEvery = 4;
    patch.cutbackFactor = 0.8;
    f.blockAction = BlockAction{"Cutback every 4th week", patch};
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tarvolen::checks
