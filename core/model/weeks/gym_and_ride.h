#pragma once
// The sessions that are no runs built from steps, as the week generator and an
// added session both make them: one hour of gym strength, and rides at an even
// pace.
#include <cstdint>
#include <string>

namespace tarvolen::model {

inline constexpr std::int64_t kGymSessionSeconds = 3600;  // one hour
inline constexpr double kRideKmPerHour = 27;
inline constexpr double kCommuteKmPerHour = 24;

// What a gym or ride session shows: its title, km and duration.
struct FixedSession {
  std::string title;
  double km = 0;
  std::int64_t durationS = 0;
};

// "Gym: strength", 0 km, one hour.
FixedSession gymSession();

// "Ride {km} km" (km as given, shortest decimal text) at kRideKmPerHour.
FixedSession rideSession(double km);

// Whole seconds to ride `km` at `kmPerHour` (ties rounded up).
std::int64_t rideSeconds(double km, double kmPerHour);

}  // namespace tarvolen::model
