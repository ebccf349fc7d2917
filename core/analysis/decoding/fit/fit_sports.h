#pragma once
// The profile names of FIT sport numbers, written as the names are written in
// JSON here (camelCase: "running", "fitnessEquipment").
#include <cstdint>
#include <optional>
#include <string>

namespace tarvolen::decoding::fit {

// Empty for a number the profile does not name.
std::optional<std::string> sportName(std::uint8_t sport);

}  // namespace tarvolen::decoding::fit
