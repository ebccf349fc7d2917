#pragma once
// The plan as the model computes with it. Each block carries its first Monday
// and each race its day, read once with the plan (core/args/model_args.h), so no
// computation parses a date again and a date the store accepted with a
// rolled-over day ("2026-02-30", the Monday 2026-03-02) means the same day
// everywhere.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/records/plan.h"

namespace tarvolen::model {

// A stored block with its start day. Its override keys are canonical and its
// `startWeek` is the ISO text of `start`.
struct ModelBlock : records::Block {
  calendar::Day start;
};

// A stored race with its day as the store reads it (a rolled-over day is the
// real date); none when its date is no date at all.
struct ModelRace : records::Race {
  std::optional<calendar::Day> day;
};

struct ModelPlan {
  std::vector<ModelRace> races;
  std::vector<records::Goal> goals;
  std::vector<ModelBlock> blocks;
  records::Commute commute;
};

// Longest block the model computes weeks for; longer ones are refused rather
// than filling memory (valid blocks have at most 104 weeks).
inline constexpr std::uint32_t kMaxComputedWeeks = 10'000;

// The block as the model works on it: its `startWeek` a Monday as the store
// reads it ("block '{name}' must start on a Monday (got {startWeek})"), at
// most kMaxComputedWeeks long ("block '{name}' is too long").
std::expected<ModelBlock, std::string> modelBlock(records::Block block);

// The same for every block of a plan.
std::expected<ModelPlan, std::string> modelPlan(records::Plan plan);

}  // namespace tarvolen::model
