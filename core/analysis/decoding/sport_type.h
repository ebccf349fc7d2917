#pragma once
// The activity sport type name of a file's sport text.
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::decoding {

// Lower-cased, without blanks, underscores and hyphens, then the first rule
// that matches: TrailRun, Run, VirtualRide, MountainBikeRide, GravelRide, Ride,
// Swim, Walk, Hike, WeightTraining; anything else (and no text) is Workout.
std::string sportTypeOf(const std::optional<std::string>& sport);

}  // namespace tarvolen::decoding
