/*
 * Builds the fixed gym and ride sessions; a ride's duration comes from its km at the even ride
 * pace.
 */
#include "core/model/weeks/gym_and_ride.h"

#include "core/numbers/rounding.h"

namespace tarvolen::model {

FixedSession gymSession() { return {"Gym: strength", 0, kGymSessionSeconds}; }

FixedSession rideSession(double km) {
  return {"Ride " + numbers::formatShortest(km) + " km", km, rideSeconds(km, kRideKmPerHour)};
}

std::int64_t rideSeconds(double km, double kmPerHour) {
  // Example: 54 km at 27 km/h gives 2 h, so 7200 s; a fraction of a second is rounded half up.
  return static_cast<std::int64_t>(numbers::roundHalfUp(km / kmPerHour * 3600));
}

}  // namespace tarvolen::model
