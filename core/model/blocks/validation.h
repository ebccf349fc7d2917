#pragma once
// Whether an edited block may be saved, with every failed condition's message.
#include <string>
#include <vector>

#include "core/model/model_plan.h"

namespace tarvolen::model {

// Empty when the block is valid; else, in this order, any of:
// "Name can't be empty.", "Length must be 1–104 weeks.", "km can't be
// negative.", "Overlaps “<name>”, “<name>” in the same lane." (the other blocks
// of the lane, by id, that share a day with it, in plan order).
std::vector<std::string> validateBlock(const ModelPlan& plan, const ModelBlock& block);

}  // namespace tarvolen::model
