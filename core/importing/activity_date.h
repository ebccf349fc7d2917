#pragma once
// The "Activity Date" cells of a Strava export.
#include <optional>
#include <string_view>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::importing {

// "Mar 4, 2025, 7:15:00 PM" (month word, day, year, time with optional
// AM/PM, read as UTC), or an ISO date-time "YYYY-MM-DD[T ]HH:MM…" (with "Z" or
// an offset read as written, else as UTC). Anything else gives empty.
std::optional<decoding::Instant> parseActivityDate(std::string_view text);

}  // namespace tarvolen::importing
