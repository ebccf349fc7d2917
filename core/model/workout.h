#pragma once
// A run session's workout: an ordered list of plain steps and repeat groups.
// Each plain step runs in one zone for a whole number of metres or seconds.
// The JSON mapping is in workout_json.h.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/workouts/zones.h"

namespace tarvolen::model {

enum class StepKind { Warmup, Work, Recovery, Cooldown, Steady };

// "warmup", "work", "recovery", "cooldown", "steady".
std::string_view stepKindKey(StepKind kind);
// "Warm-up", "Work", "Recovery", "Cool-down", "Steady".
std::string_view stepKindLabel(StepKind kind);

// A step's amount: whole metres (`distanceM`) or whole seconds (`durationS`).
struct StepAmount {
  enum class Unit { Metres, Seconds };
  Unit unit = Unit::Metres;
  long value = 0;

  static StepAmount metres(long m) { return {Unit::Metres, m}; }
  static StepAmount seconds(long s) { return {Unit::Seconds, s}; }
  bool timed() const { return unit == Unit::Seconds; }
  bool operator==(const StepAmount&) const = default;
};

struct WorkoutStep {
  StepKind kind = StepKind::Steady;
  Zone zone = Zone::E;
  StepAmount amount;
  bool operator==(const WorkoutStep&) const = default;
};

// `times` copies of its plain steps; groups do not nest.
struct RepeatGroup {
  int times = 1;
  std::vector<WorkoutStep> steps;
  bool operator==(const RepeatGroup&) const = default;
};

using WorkoutItem = std::variant<WorkoutStep, RepeatGroup>;

struct Workout {
  std::vector<WorkoutItem> steps;
  bool operator==(const Workout&) const = default;
};

// The most rounds a repeat group read from JSON may have. The editor offers
// 1-30; the bound keeps a stray value from expanding into millions of steps.
inline constexpr int kMaxRepeatTimes = 100;

// A plain step flattened out of the workout, with the round it belongs to when
// it came from a repeat group (round 1..of).
struct FlatStep {
  WorkoutStep step;
  int round = 0;  // 0 when not from a repeat group
  int of = 0;
};

// Each repeat group expanded into `times` copies of its steps, in order.
std::vector<FlatStep> flattenWorkout(const Workout& workout);

// The step kind of a key; nullopt for any other text.
std::optional<StepKind> parseStepKind(std::string_view key);

}  // namespace tarvolen::model
