/*
 * Maps each step kind to its JSON key and display label through one table, and expands a workout's
 * repeat groups into a flat list of steps. The key and label lookups index that table directly by
 * the enum's integer value, so the table has to list the kinds in declaration order, which the
 * static assertion checks.
 */
#include "core/model/workout.h"

#include "core/enum_table.h"

namespace tarvolen::model {

namespace {
struct StepKindInfo {
  StepKind kind;
  std::string_view key;
  std::string_view label;
};
constexpr StepKindInfo kStepKinds[] = {
    {StepKind::Warmup, "warmup", "Warm-up"},     {StepKind::Work, "work", "Work"},
    {StepKind::Recovery, "recovery", "Recovery"}, {StepKind::Cooldown, "cooldown", "Cool-down"},
    {StepKind::Steady, "steady", "Steady"},
};
// The lookups below index by static_cast<int>(kind), so a kind added to the enum without a row
// here, or a row out of order, would return another kind's text.
static_assert(std::size(kStepKinds) == enumCount(StepKind::Steady) && inEnumOrder(kStepKinds, &StepKindInfo::kind));

}  // namespace

std::string_view stepKindKey(StepKind kind) { return kStepKinds[static_cast<int>(kind)].key; }
std::string_view stepKindLabel(StepKind kind) { return kStepKinds[static_cast<int>(kind)].label; }

std::vector<FlatStep> flattenWorkout(const Workout& workout) {
  std::vector<FlatStep> out;
  for (const WorkoutItem& item : workout.steps) {
    if (const auto* step = std::get_if<WorkoutStep>(&item)) {
      out.push_back({*step, 0, 0});
      continue;
    }
    const auto& group = std::get<RepeatGroup>(item);
    // A group with times 3 and steps [work, jog] yields work, jog, work, jog, work, jog with
    // rounds 1, 1, 2, 2, 3, 3 and of 3; times below 1 yields nothing.
    for (int r = 1; r <= group.times; ++r)
      for (const WorkoutStep& s : group.steps) out.push_back({s, r, group.times});
  }
  return out;
}

// Linear scan with exact comparison, so "Warmup" or " warmup" give nullopt.
std::optional<StepKind> parseStepKind(std::string_view key) {
  for (const StepKindInfo& k : kStepKinds)
    if (k.key == key) return k.kind;
  return std::nullopt;
}

}  // namespace tarvolen::model
