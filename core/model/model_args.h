#pragma once
// Reading the plan model's arguments (plans, blocks, lanes, vocabulary keys)
// from a core function's argument object, with the texts the caller shows.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/lanes.h"
#include "core/model/vocabulary/phases.h"
#include "core/records/plan.h"

namespace tarvolen::model::input {

// Longest block the model computes weeks for; longer ones are refused rather
// than filling memory (valid blocks have at most 104 weeks).
inline constexpr std::uint32_t kMaxComputedWeeks = 10'000;

// A block as the model works on it: read by the plan record reader, its
// override keys in canonical form, and its `startWeek` a Monday
// ("block '{name}' must start on a Monday (got {startWeek})"). A start week
// the store accepted with a rolled-over day ("2026-02-30") is rewritten as the
// real date ("2026-03-02").
std::expected<records::Block, std::string> modelBlock(const Json& json);

// The same for every block of a plan.
std::expected<records::Plan, std::string> modelPlan(const Json& json);

// `args[key]` read as above; a missing key or a failing record gives
// "invalid {key}: {reason}".
std::expected<records::Block, std::string> block(const Json& args, std::string_view key);
std::expected<records::Plan, std::string> plan(const Json& args, std::string_view key);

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
// A whole number (as in calendar::wholeArg).
std::expected<long long, std::string> integer(const Json& args, std::string_view key);
// A text: "{key} must be a text".
std::expected<std::string, std::string> text(const Json& args, std::string_view key);

}  // namespace tarvolen::model::input
