#pragma once
// The training model's arguments, read in the forms of args.h: plans and
// blocks (the one plan reader of every core function), workouts, vocabulary
// words and the paces of a VDOT.
#include <expected>
#include <string>
#include <string_view>

#include "core/args/args.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/lanes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::arg {

// A block or plan read by the plan record reader and made a model block or
// plan (model_plan.h).
std::expected<model::ModelBlock, std::string> modelBlock(const Json& json);
std::expected<model::ModelPlan, std::string> modelPlan(const Json& json);

// `args[key]` read as above, or as a workout, in the record forms.
std::expected<model::ModelBlock, std::string> block(const Json& args, std::string_view key);
std::expected<model::ModelPlan, std::string> plan(const Json& args, std::string_view key);
std::expected<model::Workout, std::string> workout(const Json& args, std::string_view key);

// Vocabulary words: "unknown lane '{text}'", "unknown block kind '…'",
// "unknown distance '…'", "unknown phase '…'", "unknown zone '…'",
// "unknown session kind '…'".
std::expected<model::Lane, std::string> lane(const Json& args, std::string_view key);
std::expected<model::BlockKind, std::string> blockKind(const Json& args, std::string_view key);
std::expected<model::DistanceClass, std::string> distance(const Json& args, std::string_view key);
std::expected<model::Phase, std::string> phase(const Json& args, std::string_view key);
std::expected<model::Zone, std::string> zone(const Json& args, std::string_view key);
std::expected<model::SessionKind, std::string> sessionKind(const Json& args, std::string_view key);

// The zone paces of the positive `vdot` argument.
std::expected<model::ZonePaces, std::string> paces(const Json& args);

}  // namespace tarvolen::arg
