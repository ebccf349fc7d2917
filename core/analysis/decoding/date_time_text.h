#pragma once
// Date-time texts of activity files and of the local start of an activity.
#include <optional>
#include <string>
#include <string_view>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

// "YYYY-MM-DDTHH:MM[:SS[.fraction]]" (a space may stand for the T), then
// "Z", an offset "+HH:MM" / "-HHMM", or nothing (read as UTC). Anything else,
// or a date or time that does not exist, gives empty.
std::optional<Instant> parseDateTime(std::string_view text);

// The instant shifted by `offsetS`, written from its UTC fields as
// "YYYY-MM-DDTHH:MM:SS" (no zone; fractions of a second dropped).
std::string wallClockText(Instant instant, long long offsetS);

// The instant as "YYYY-MM-DDTHH:MM:SS.mmmZ", the form JSON records use.
std::string instantText(Instant instant);

}  // namespace tarvolen::decoding
