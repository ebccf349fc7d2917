#pragma once
// JSON forms of the fitness records (camelCase keys; absent values null
// unless noted).
#include <expected>
#include <string>

#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/fitness/goals.h"
#include "core/analysis/fitness/marathon_chart.h"
#include "core/analysis/fitness/reference_result.h"
#include "core/analysis/fitness/result_prompts.h"
#include "core/analysis/fitness/test_entry.h"
#include "core/json.h"

namespace tarvolen::fitness {

Json toJson(const ReferenceResult& reference);
// testId and lthr only for tests, raceId only for races.
Json toJson(const FitnessPoint& point);
// The point's keys, then paces (per zone {fast, slow, middle, text}) and marathonS.
Json toJson(const CurrentFitness& current);
Json toJson(const GoalTarget& goal);
Json toJson(const GoalNeeds& needs);
Json toJson(const TestEntryCheck& check);
Json toJson(const ResultPrompt& prompt);
Json toJson(const MarathonChart& chart);

// A null timeS reads as not a number (the setting held no number).
std::expected<ReferenceResult, std::string> referenceResultFromJson(const Json& json);
std::expected<FitnessPoint, std::string> fitnessPointFromJson(const Json& json);
std::expected<GoalTarget, std::string> goalTargetFromJson(const Json& json);

}  // namespace tarvolen::fitness
