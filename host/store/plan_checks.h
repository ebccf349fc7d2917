#pragma once
// The checks the store runs on every plan record before writing it. Pure
// functions: the first failing check gives its user-facing message, and a
// record that fails is never written.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/fitness_test.h"
#include "core/records/plan.h"
#include "core/records/week_edits.h"

namespace tarvolen::host {

using CheckResult = std::expected<void, std::string>;

[[nodiscard]] CheckResult checkRace(const records::Race& race);
[[nodiscard]] CheckResult checkGoal(const records::Goal& goal);
[[nodiscard]] CheckResult checkBlock(const records::Block& block);
// The plan's weekly commute km.
[[nodiscard]] CheckResult checkCommuteKm(double km);
// One week's commute exception; `km` empty means "remove the exception".
[[nodiscard]] CheckResult checkCommuteException(std::string_view weekStart, std::optional<double> km);
// Every race, goal and block, then the commute figure and its exceptions.
[[nodiscard]] CheckResult checkPlan(const records::Plan& plan);
[[nodiscard]] CheckResult checkWeekEdits(const records::WeekEdits& edits);
[[nodiscard]] CheckResult checkFitnessTest(const records::FitnessTest& test);

}  // namespace tarvolen::host
