/*
 * Converts a FIT date-time to a Unix-second Instant, rejecting device-relative values.
 */
#include "core/analysis/decoding/fit/fit_time.h"

namespace tarvolen::decoding::fit {

std::optional<Instant> fitInstant(std::uint32_t fitTime) {
  if (fitTime < kFirstAbsoluteTime) return std::nullopt;
  return static_cast<Instant>(std::int64_t{fitTime} + kFitEpochUnixS);
}

}  // namespace tarvolen::decoding::fit
