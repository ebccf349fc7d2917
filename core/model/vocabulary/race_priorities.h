#pragma once
// A race's priority: A the season's goal race, B a tune-up that counts, C a
// training race.
#include <optional>
#include <string_view>

namespace tarvolen::model {

enum class RacePriority { A, B, C };

// "A", "B", "C".
constexpr std::optional<RacePriority> parseRacePriority(std::string_view key) {
  if (key == "A") return RacePriority::A;
  if (key == "B") return RacePriority::B;
  if (key == "C") return RacePriority::C;
  return std::nullopt;
}

}  // namespace tarvolen::model
