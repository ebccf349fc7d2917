/*
 * Converts workouts to and from JSON. Writing emits each plain step as an object with kind, zone
 * and one amount field, and each repeat group as a "repeat" object with times and its nested
 * steps. Reading checks each field in turn and returns the first problem as text, prefixed with
 * the item and inner step index so the message locates the bad entry. A failed read returns no
 * partial workout.
 */
#include "core/model/workout_json.h"

#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

// Rejects non-numbers, NaN, infinity, negatives and values over 1e9 before rounding to a whole
// count; zero passes.
std::expected<long, std::string> wholeAmount(const Json& v, std::string_view key) {
  if (!v.is_number()) return std::unexpected("invalid type for field `" + std::string(key) + "`: expected number");
  double x = v.get<double>();
  // A billion metres or seconds is far beyond any run; the bound keeps the
  // conversion to an integer defined.
  if (!std::isfinite(x) || x < 0 || x > 1e9)
    return std::unexpected("invalid field `" + std::string(key) + "`: must be from 0 to 1000000000");
  return static_cast<long>(numbers::roundHalfUp(x));
}

// `i` is the zero-based position in the top-level `steps` list.
std::string itemError(std::size_t i, const std::string& why) {
  return "invalid field `steps` item " + std::to_string(i) + ": " + why;
}
}  // namespace

Json toJson(const WorkoutStep& step) {
  Json j = Json::object();
  j["kind"] = stepKindKey(step.kind);
  j["zone"] = zoneKey(step.zone);
  // Exactly one amount key is written, chosen by the unit, so the output meets the one-of rule
  // that workoutStepFromJson enforces when reading it back.
  j[step.amount.timed() ? "durationS" : "distanceM"] = step.amount.value;
  return j;
}

Json toJson(const Workout& workout) {
  Json steps = Json::array();
  for (const WorkoutItem& item : workout.steps) {
    if (const auto* step = std::get_if<WorkoutStep>(&item)) {
      steps.push_back(toJson(*step));
      continue;
    }
    const auto& group = std::get<RepeatGroup>(item);
    Json g = Json::object();
    g["kind"] = "repeat";
    g["times"] = group.times;
    Json inner = Json::array();
    for (const WorkoutStep& s : group.steps) inner.push_back(toJson(s));
    g["steps"] = std::move(inner);
    steps.push_back(std::move(g));
  }
  Json j = Json::object();
  j["steps"] = std::move(steps);
  return j;
}

std::expected<WorkoutStep, std::string> workoutStepFromJson(const Json& json) {
  if (!json.is_object()) return std::unexpected("expected an object");
  WorkoutStep step;
  auto kind = json.find("kind");
  if (kind == json.end()) return std::unexpected("missing field `kind`");
  if (!kind->is_string()) return std::unexpected("invalid type for field `kind`: expected text");
  auto stepKind = parseStepKind(kind->get<std::string>());
  if (!stepKind) return std::unexpected("invalid field `kind`: unknown step kind '" + kind->get<std::string>() + "'");
  step.kind = *stepKind;

  auto zone = json.find("zone");
  if (zone == json.end()) return std::unexpected("missing field `zone`");
  if (!zone->is_string()) return std::unexpected("invalid type for field `zone`: expected text");
  auto z = parseZone(zone->get<std::string>());
  if (!z) return std::unexpected("invalid field `zone`: unknown zone '" + zone->get<std::string>() + "'");
  step.zone = *z;

  auto dist = json.find("distanceM");
  auto dur = json.find("durationS");
  // A key set to null counts as absent, so {"distanceM": 800, "durationS": null} reads as 800 m;
  // both present or both missing fails.
  bool hasDist = dist != json.end() && !dist->is_null();
  bool hasDur = dur != json.end() && !dur->is_null();
  if (hasDist == hasDur) return std::unexpected("a step needs exactly one of `distanceM` and `durationS`");
  // Only the present field is validated, and its error names that key.
  auto amount = hasDist ? wholeAmount(*dist, "distanceM") : wholeAmount(*dur, "durationS");
  if (!amount) return std::unexpected(amount.error());
  step.amount = hasDist ? StepAmount::metres(*amount) : StepAmount::seconds(*amount);
  return step;
}

std::expected<Workout, std::string> workoutFromJson(const Json& json) {
  if (!json.is_object()) return std::unexpected("expected an object");
  auto steps = json.find("steps");
  if (steps == json.end()) return std::unexpected("missing field `steps`");
  if (!steps->is_array()) return std::unexpected("invalid type for field `steps`: expected list");
  Workout workout;
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const Json& item = (*steps)[i];
    // An item counts as a group only if it is an object whose kind is the text "repeat"; anything
    // else, a non-object included, goes to the plain-step parser, which reports it.
    bool isGroup = item.is_object() && item.contains("kind") && item["kind"].is_string() &&
                   item["kind"].get<std::string>() == "repeat";
    if (!isGroup) {
      auto step = workoutStepFromJson(item);
      if (!step) return std::unexpected(itemError(i, step.error()));
      workout.steps.push_back(*step);
      continue;
    }
    RepeatGroup group;
    auto times = item.find("times");
    // A count stored as a non-integer number, such as 3.5, fails here.
    if (times == item.end() || !times->is_number_integer())
      return std::unexpected(itemError(i, "a repeat group needs a whole number `times`"));
    // Unsigned counts are clamped to kMaxRepeatTimes + 1 before narrowing, so a huge value cannot
    // wrap to a small or negative long long; it then fails the range check below like any other
    // count that is too large.
    long long t = times->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                    times->get<unsigned long long>(), kMaxRepeatTimes + 1ULL))
                                              : times->get<long long>();
    if (t < 1 || t > kMaxRepeatTimes)
      return std::unexpected(itemError(i, "`times` must be from 1 to " + std::to_string(kMaxRepeatTimes)));
    group.times = static_cast<int>(t);
    auto inner = item.find("steps");
    if (inner == item.end() || !inner->is_array())
      return std::unexpected(itemError(i, "a repeat group needs a list `steps`"));
    // An empty inner `steps` list is accepted and gives a group with no steps.
    for (std::size_t k = 0; k < inner->size(); ++k) {
      const Json& s = (*inner)[k];
      // A nested repeat is caught here, so its error speaks of nesting instead of an unknown step
      // kind 'repeat'.
      if (s.is_object() && s.contains("kind") && s["kind"].is_string() && s["kind"].get<std::string>() == "repeat")
        return std::unexpected(itemError(i, "repeat groups do not nest"));
      auto step = workoutStepFromJson(s);
      if (!step) return std::unexpected(itemError(i, "step " + std::to_string(k) + ": " + step.error()));
      group.steps.push_back(*step);
    }
    workout.steps.push_back(std::move(group));
  }
  return workout;
}

}  // namespace tarvolen::model
