#pragma once
// Ids of new records. The clock and the random number are inputs, so ids are
// reproducible in tests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::model {

// The record prefixes: "b" block, "r" race, "g" goal, "t" fitness test, "s" added session.
bool isIdPrefix(std::string_view prefix);

// Lower-case base 36 of a non-negative number ("0" for 0).
std::string base36(std::uint64_t value);

// "<prefix>-<nowMs in base 36><4 base-36 characters>": the characters are the
// first four base-36 digits of `random`, a fraction in [0, 1).
std::string generatedId(std::string_view prefix, std::uint64_t nowMs, double random);

// Where a series of generated blocks comes from: the plan library or the
// fitting step of the season builder.
enum class IdSeries { Library, Fit };

// "<prefix>-lib-<nowMs in base 36>-<counter in base 36>" (or "-fit-"); the
// counter starts at 0 for each run.
std::string seriesId(std::string_view prefix, IdSeries series, std::uint64_t nowMs, std::uint64_t counter);

}  // namespace tarvolen::model
