#pragma once
// Metres climbed with a 2 m hysteresis, fed one altitude at a time: the first
// altitude is the reference; one at least 2 m above it adds the difference
// and becomes the reference; one below it becomes the reference.
#include <optional>

namespace tarvolen::decoding {

inline constexpr double kClimbHysteresisM = 2;

struct ClimbCounter {
  std::optional<double> reference;
  double gain = 0;

  void add(double altitude) {
    if (!reference || altitude < *reference) {
      reference = altitude;
    } else if (altitude - *reference >= kClimbHysteresisM) {
      gain += altitude - *reference;
      reference = altitude;
    }
  }
};

}  // namespace tarvolen::decoding
