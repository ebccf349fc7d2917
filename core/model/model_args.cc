/*
 * Reads core-function arguments out of a JSON object and returns either the value or the text
 * shown to the caller. Plans and blocks go through the record reader and are then turned into
 * model types; recordArg adds the argument's name to any failure. Vocabulary keys share keyArg,
 * which needs a string that the matching parser accepts. The numeric readers check JSON type,
 * finiteness and sign themselves, or hand off to readU32 and calendar::wholeArg. None of them keep
 * state, so they can be called in any order.
 */
#include "core/model/model_args.h"

#include <cmath>

#include "core/calendar/date_args.h"
#include "core/records/field_reader.h"
#include "core/records/plan_json.h"

namespace tarvolen::model::input {

namespace {

// The text under `key` (for messages), or its JSON form when not a text.
std::string shown(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

template <class T, class Parse>
std::expected<T, std::string> keyArg(const Json& args, std::string_view key, std::string_view what, Parse parse) {
  auto it = args.find(key);
  if (it != args.end() && it->is_string())
    if (auto v = parse(it->template get_ref<const std::string&>())) return *v;
  return std::unexpected("unknown " + std::string(what) + " '" + (it == args.end() ? std::string() : shown(*it)) +
                         "'");
}

}  // namespace

std::expected<ModelBlock, std::string> modelBlock(const Json& json) {
  // A failure from the record reader is passed on unchanged; only a record that reads is turned
  // into a model block.
  auto block = records::blockFromJson(json);
  if (!block) return std::unexpected(block.error());
  return model::modelBlock(std::move(*block));
}

std::expected<ModelPlan, std::string> modelPlan(const Json& json) {
  auto plan = records::planFromJson(json);
  if (!plan) return std::unexpected(plan.error());
  return model::modelPlan(std::move(*plan));
}

namespace {

// `args[key]` read by `read`, with the argument's name in the failure.
template <class Read>
auto recordArg(const Json& args, std::string_view key, Read read) -> decltype(read(args)) {
  auto it = args.find(key);
  // An absent key and an explicit null give the same message, and the reader's own error is
  // prefixed with the key's name.
  if (it == args.end() || it->is_null()) return std::unexpected("missing field `" + std::string(key) + "`");
  auto record = read(*it);
  if (!record) return std::unexpected("invalid field `" + std::string(key) + "`: " + record.error());
  return record;
}

}  // namespace

const Json& valueOf(const Json& args, std::string_view key) {
  // A static default-constructed Json is returned when the key is missing, so the returned
  // reference stays valid after the call.
  static const Json kAbsent;
  auto it = args.find(key);
  return it == args.end() ? kAbsent : *it;
}

std::expected<ModelBlock, std::string> block(const Json& args, std::string_view key) {
  return recordArg(args, key, [](const Json& j) { return modelBlock(j); });
}

std::expected<ModelPlan, std::string> plan(const Json& args, std::string_view key) {
  return recordArg(args, key, [](const Json& j) { return modelPlan(j); });
}

std::expected<Lane, std::string> lane(const Json& args, std::string_view key) {
  return keyArg<Lane>(args, key, "lane", [](std::string_view s) { return parseLane(s); });
}

std::expected<BlockKind, std::string> blockKind(const Json& args, std::string_view key) {
  return keyArg<BlockKind>(args, key, "block kind", [](std::string_view s) { return parseBlockKind(s); });
}

std::expected<DistanceClass, std::string> distance(const Json& args, std::string_view key) {
  return keyArg<DistanceClass>(args, key, "distance", [](std::string_view s) { return parseDistanceClass(s); });
}

std::expected<Phase, std::string> phase(const Json& args, std::string_view key) {
  return keyArg<Phase>(args, key, "phase", [](std::string_view s) { return parsePhase(s); });
}

std::expected<double, std::string> number(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // Any JSON number passes, integers included, but NaN and infinities fail, as do strings such as
  // "5".
  if (it == args.end() || !it->is_number() || !std::isfinite(it->get<double>()))
    return std::unexpected(std::string(key) + " must be a number");
  return it->get<double>();
}

std::expected<std::optional<double>, std::string> optionalNumber(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // Absent or null gives success with no value; anything else must pass number, so a string still
  // fails.
  if (it == args.end() || it->is_null()) return std::optional<double>();
  auto v = number(args, key);
  if (!v) return std::unexpected(v.error());
  return std::optional<double>(*v);
}

std::expected<std::uint32_t, std::string> index(const Json& args, std::string_view key) {
  auto it = args.find(key);
  std::optional<std::uint32_t> v;
  // readU32 decides what counts as a valid index, and an absent key gets the same message as a bad
  // value.
  if (it != args.end()) v = records::readU32(*it);
  if (!v) return std::unexpected(std::string(key) + " must be a whole number ≥ 0");
  return *v;
}

std::expected<std::uint64_t, std::string> u64(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // Floating values such as 3.0 fail the integer test, and signed integers below zero are rejected
  // before the unsigned read.
  if (it == args.end() || !it->is_number_integer() || (!it->is_number_unsigned() && it->get<long long>() < 0))
    return std::unexpected(std::string(key) + " must be a whole number ≥ 0");
  return it->get<std::uint64_t>();
}

std::expected<long long, std::string> integer(const Json& args, std::string_view key) {
  return calendar::wholeArg(args, key);
}

std::expected<std::string, std::string> text(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // Only JSON strings pass; numbers and null are not turned into text.
  if (it == args.end() || !it->is_string()) return std::unexpected(std::string(key) + " must be a text");
  return it->get<std::string>();
}

}  // namespace tarvolen::model::input
