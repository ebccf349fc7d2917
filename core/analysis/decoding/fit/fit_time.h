#pragma once
// FIT date-times: seconds since 1989-12-31T00:00:00Z. Values below 0x10000000
// are not instants but seconds since the device powered on (its clock was
// never set); they order messages within a file but name no date.
#include <cstdint>
#include <optional>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding::fit {

// Seconds from 1970-01-01T00:00:00Z to the FIT epoch.
inline constexpr std::int64_t kFitEpochUnixS = 631065600;
inline constexpr std::uint32_t kFirstAbsoluteTime = 0x10000000;

// The instant of a FIT date-time, or empty for a device-relative time.
std::optional<Instant> fitInstant(std::uint32_t fitTime);

}  // namespace tarvolen::decoding::fit
