/*
 * Turns argument JSON into training-model values. Plan and block records are parsed by the records
 * readers and then converted with model::modelBlock or model::modelPlan. Vocabulary words go
 * through keyword with the model's parse functions. The bare parsers pass record errors through
 * unchanged, and the keyed readers wrap them in the record forms.
 */
#include "core/args/model_args.h"

#include "core/model/workout_json.h"
#include "core/records/plan_json.h"

namespace tarvolen::arg {

std::expected<model::ModelBlock, std::string> modelBlock(const Json& json) {
  auto block = records::blockFromJson(json);
  // The parse error text is passed on as is, without a field name.
  if (!block) return std::unexpected(block.error());
  return model::modelBlock(std::move(*block));
}

std::expected<model::ModelPlan, std::string> modelPlan(const Json& json) {
  auto plan = records::planFromJson(json);
  if (!plan) return std::unexpected(plan.error());
  return model::modelPlan(std::move(*plan));
}

std::expected<model::ModelBlock, std::string> block(const Json& args, std::string_view key) {
  // record puts the key into errors: "missing field `{key}`" when absent or null, "invalid field
  // `{key}`: {reason}" when parsing fails.
  return record(args, key, [](const Json& j) { return modelBlock(j); });
}

std::expected<model::ModelPlan, std::string> plan(const Json& args, std::string_view key) {
  return record(args, key, [](const Json& j) { return modelPlan(j); });
}

std::expected<model::Workout, std::string> workout(const Json& args, std::string_view key) {
  return record(args, key, [](const Json& j) { return model::workoutFromJson(j); });
}

std::expected<model::Lane, std::string> lane(const Json& args, std::string_view key) {
  // keyword reads a text first, then answers "unknown lane '{text}'" when parseLane gives nothing.
  return keyword(args, key, "lane", [](std::string_view s) { return model::parseLane(s); });
}

std::expected<model::BlockKind, std::string> blockKind(const Json& args, std::string_view key) {
  return keyword(args, key, "block kind", [](std::string_view s) { return model::parseBlockKind(s); });
}

std::expected<model::DistanceClass, std::string> distance(const Json& args, std::string_view key) {
  return keyword(args, key, "distance", [](std::string_view s) { return model::parseDistanceClass(s); });
}

std::expected<model::Phase, std::string> phase(const Json& args, std::string_view key) {
  return keyword(args, key, "phase", [](std::string_view s) { return model::parsePhase(s); });
}

std::expected<model::Zone, std::string> zone(const Json& args, std::string_view key) {
  return keyword(args, key, "zone", [](std::string_view s) { return model::parseZone(s); });
}

std::expected<model::SessionKind, std::string> sessionKind(const Json& args, std::string_view key) {
  return keyword(args, key, "session kind", [](std::string_view s) { return model::parseSessionKind(s); });
}

std::expected<model::ZonePaces, std::string> paces(const Json& args) {
  // The key is always "vdot"; 0, negatives and non-numbers are refused before zonePaces is called.
  auto vdot = positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  return model::zonePaces(*vdot);
}

}  // namespace tarvolen::arg
