#pragma once
// The two lanes of a season. Blocks of one lane must not overlap; blocks of
// different lanes overlap freely.
#include <optional>
#include <string_view>

namespace tarvolen::model {

enum class Lane { Run, Ride };

inline constexpr Lane kLanes[] = {Lane::Run, Lane::Ride};

// "run" / "ride".
constexpr std::string_view laneKey(Lane lane) { return lane == Lane::Run ? "run" : "ride"; }
// "Running" / "Cycling".
constexpr std::string_view laneLabel(Lane lane) { return lane == Lane::Run ? "Running" : "Cycling"; }

constexpr std::optional<Lane> parseLane(std::string_view key) {
  if (key == "run") return Lane::Run;
  if (key == "ride") return Lane::Ride;
  return std::nullopt;
}

}  // namespace tarvolen::model
