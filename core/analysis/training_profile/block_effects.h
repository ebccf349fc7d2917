#pragma once
// What each planned block does to each quality: the average weekly doses of
// its weeks from today to the goal, and whether they develop, maintain or let
// each quality fade.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/training_profile/qualities.h"
#include "core/analysis/training_profile/week_doses.h"
#include "core/calendar/dates.h"
#include "core/records/plan.h"

namespace tarvolen::profile {

struct BlockEffect {
  const records::Block* block = nullptr;
  std::string from;  // the first week counted
  std::string to;    // the block's last day
  int weeks = 0;     // weeks counted
  WeekDoses avg;
  std::array<Effect, 5> effect{};  // by quality, in kQualities order
  std::vector<Quality> focus;      // the developed qualities, strongest dose first
  bool volumeHeld = false;
};

// The planned sessions of the week starting on a Monday; they stay readable
// until the analysis that asked for them returns.
using WeekSessions = std::function<std::span<const model::PlannedSession>(calendar::Day)>;
// The doses of the week starting on a Monday: weekDoses of its planned
// sessions at the input's VDOT.
using WeekDosesOf = std::function<WeekDoses(calendar::Day)>;
// A marathon shape (%) at a date, or none.
using ShapeAt = std::function<std::optional<double>(const std::string&)>;

struct BlockEffectsInput {
  std::span<const records::Block> blocks;  // the plan's; only the run lane is read
  calendar::Day today;
  calendar::Day lastWeek;  // the Monday of the last week counted
  WeekSessions weekSessions;
  double vdot = 0;
  ShapeAt shapeAt;  // may be empty
  DurabilityDoses durability;
  WeekDosesOf weekDosesOf;  // may be empty: the doses are read from `weekSessions`
};

// The running blocks that end after this week's Monday and start on or
// before the last week, by start week; blocks left with no week are skipped.
// `block` points into `input.blocks`.
std::vector<BlockEffect> blockEffects(const BlockEffectsInput& input);

// The sentence that explains a block's effect on a quality.
std::string doseExplanation(Quality q, const BlockEffect& effect, model::DistanceClass cls);

}  // namespace tarvolen::profile
