#pragma once
#include <optional>
#include <vector>

namespace tarvolen::load {

// The middle value (the mean of the middle two for an even count); none when empty.
std::optional<double> median(std::vector<double> values);

}  // namespace tarvolen::load
