#pragma once
// Reading the plan model's arguments (plans, blocks, lanes, vocabulary keys)
// from a core function's argument object, with the texts the caller shows.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/lanes.h"
#include "core/model/vocabulary/phases.h"

namespace tarvolen::model::input {

// A block or plan read by the plan record reader and made a model block or plan
// (model_plan.h). This is the one reader of plans for every core function.
std::expected<ModelBlock, std::string> modelBlock(const Json& json);
std::expected<ModelPlan, std::string> modelPlan(const Json& json);

// `args[key]` read as above: "missing field `{key}`" when absent or null,
// "invalid field `{key}`: {reason}" when the record fails.
std::expected<ModelBlock, std::string> block(const Json& args, std::string_view key);
std::expected<ModelPlan, std::string> plan(const Json& args, std::string_view key);

// `args[key]` as sent; null when the key is absent (a reader given it then
// reports the missing value in its own words).
const Json& valueOf(const Json& args, std::string_view key);

// "unknown lane '{value}'".
std::expected<Lane, std::string> lane(const Json& args, std::string_view key);
// "unknown block kind '{value}'".
std::expected<BlockKind, std::string> blockKind(const Json& args, std::string_view key);
// "unknown distance '{value}'".
std::expected<DistanceClass, std::string> distance(const Json& args, std::string_view key);
// "unknown phase '{value}'".
std::expected<Phase, std::string> phase(const Json& args, std::string_view key);

// A finite number: "{key} must be a number".
std::expected<double, std::string> number(const Json& args, std::string_view key);
// Absent or null gives nullopt; anything but a finite number "{key} must be a number".
std::expected<std::optional<double>, std::string> optionalNumber(const Json& args, std::string_view key);
// A JSON integer 0..4294967295, else "{key} must be a whole number ≥ 0".
std::expected<std::uint32_t, std::string> index(const Json& args, std::string_view key);
// The same for a JSON integer 0..2^64-1 (clock readings, counters).
std::expected<std::uint64_t, std::string> u64(const Json& args, std::string_view key);
// A whole number (as in calendar::wholeArg).
std::expected<long long, std::string> integer(const Json& args, std::string_view key);
// A text: "{key} must be a text".
std::expected<std::string, std::string> text(const Json& args, std::string_view key);

}  // namespace tarvolen::model::input
