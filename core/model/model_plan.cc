/*
 * Turns stored plan records into the model's form. Races keep their parsed day. Each block goes
 * through modelBlock, which checks it, records its start day and rewrites its startWeek as ISO
 * text. The first block that fails ends the whole plan with that block's message.
 */
#include "core/model/model_plan.h"

namespace tarvolen::model {

std::expected<ModelBlock, std::string> modelBlock(records::Block block) {
  auto start = calendar::parseStoredDate(block.startWeek);
  if (!start || calendar::weekdayIndex(*start) != 0)
    return std::unexpected("block '" + block.name + "' must start on a Monday (got " + block.startWeek + ")");
  if (block.weeks > kMaxComputedWeeks) return std::unexpected("block '" + block.name + "' is too long");
  // The text is rewritten only after both checks pass, so a refused block's message shows
  // startWeek as it was stored.
  block.startWeek = calendar::toIso(*start);
  return ModelBlock{records::withCanonicalOverrideKeys(std::move(block)), *start};
}

std::expected<ModelPlan, std::string> modelPlan(records::Plan plan) {
  ModelPlan out{{}, std::move(plan.goals), {}, std::move(plan.commute)};
  out.races.reserve(plan.races.size());
  for (records::Race& r : plan.races) {
    std::optional<calendar::Day> day = calendar::parseStoredDate(r.date);
    out.races.push_back(ModelRace{std::move(r), day});
  }
  out.blocks.reserve(plan.blocks.size());
  for (records::Block& b : plan.blocks) {
    auto block = modelBlock(std::move(b));
    if (!block) return std::unexpected(block.error());
    out.blocks.push_back(std::move(*block));
  }
  return out;
}

}  // namespace tarvolen::model
