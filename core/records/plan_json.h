#pragma once
// The plan records' JSON mapping. Readers report the first missing or mistyped
// field (see field_reader.h); writers give every key in the record's order.
#include <expected>
#include <string>

#include "core/json_fwd.h"
#include "core/records/plan.h"

namespace tarvolen::records {

Json toJson(const Race& race);
Json toJson(const Goal& goal);
Json toJson(const BlockFocus& focus);
Json toJson(const Block& block);
Json toJson(const Commute& commute);
Json toJson(const Plan& plan);

std::expected<Race, std::string> raceFromJson(const Json& json);
std::expected<Goal, std::string> goalFromJson(const Json& json);
std::expected<BlockFocus, std::string> blockFocusFromJson(const Json& json);
std::expected<Block, std::string> blockFromJson(const Json& json);
std::expected<Commute, std::string> commuteFromJson(const Json& json);
std::expected<Plan, std::string> planFromJson(const Json& json);

}  // namespace tarvolen::records
