/*
 * Checks an edited block's name, length, km and overlap with the lane's other blocks, collecting
 * one message per failed check so all problems show at once.
 */
#include "core/model/blocks/validation.h"

#include <string_view>

#include "core/model/plan_lookup.h"

namespace tarvolen::model {

namespace {

bool blank(std::string_view s) { return s.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

}  // namespace

std::vector<std::string> validateBlock(const ModelPlan& plan, const ModelBlock& block) {
  std::vector<std::string> messages;
  if (blank(block.name)) messages.push_back("Name can't be empty.");
  // Both bounds are inclusive: 1 and 104 weeks pass, 0 and 105 fail.
  if (block.weeks < 1 || block.weeks > 104) messages.push_back("Length must be 1–104 weeks.");
  if (block.startKm < 0 || block.peakKm < 0) messages.push_back("km can't be negative.");
  auto others = overlappingBlocks(plan, block);
  if (!others.empty()) {
    std::string names;
    // Names are joined by closing and opening curly quotes, so blocks A and B read “A”, “B” once
    // the outer quotes are added.
    for (const auto* b : others) names += (names.empty() ? "" : "”, “") + b->name;
    messages.push_back("Overlaps “" + names + "” in the same lane.");
  }
  return messages;
}

}  // namespace tarvolen::model
