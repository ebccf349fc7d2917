/*
 * Sums great-circle steps between consecutive positions into a running distance, and fills absent
 * sample speeds from the distance change across a window reaching two samples either side.
 */
#include "core/analysis/decoding/track_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvolen::decoding {

namespace {
constexpr double kEarthRadiusM = 6371008.8;
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

double haversineM(double lat1, double lon1, double lat2, double lon2) {
  double dLat = radians(lat2 - lat1);
  double dLon = radians(lon2 - lon1);
  double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push a slightly outside [0, 1], which would make sqrt(1 - a) or sqrt(a) NaN for
  // near-antipodal or identical points.
  a = std::clamp(a, 0.0, 1.0);
  return 2 * kEarthRadiusM * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

void TrackDistance::add(double lat, double lon) {
  // The first point with coordinates only records the position, so the total starts at 0 from
  // there.
  if (lat_ && lon_) total_ += haversineM(*lat_, *lon_, lat, lon);
  lat_ = lat;
  lon_ = lon;
}

std::optional<double> TrackDistance::total() const {
  if (!lat_) return std::nullopt;
  return total_;
}

void fillMissingSpeeds(std::vector<ActivitySample>& samples) {
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (samples[i].speedMps) continue;
    // Near the ends the window shrinks: with five samples, i = 0 uses samples 0 and 2, and i = 4
    // uses samples 2 and 4.
    const ActivitySample& a = samples[i >= 2 ? i - 2 : 0];
    const ActivitySample& b = samples[std::min(i + 2, n - 1)];
    long long dt = b.t - a.t;
    if (dt <= 0 || !a.distanceM || !b.distanceM) continue;
    samples[i].speedMps = std::max(0.0, (*b.distanceM - *a.distanceM) / static_cast<double>(dt));
  }
}

}  // namespace tarvolen::decoding
