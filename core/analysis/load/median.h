#pragma once
#include <optional>
#include <span>
#include <vector>

namespace tarvolen::load {

// The middle value (the mean of the middle two for an even count); none when empty.
std::optional<double> median(std::vector<double> values);

// The same of values already in ascending order.
std::optional<double> medianOfSorted(std::span<const double> values);

}  // namespace tarvolen::load
