#pragma once
// A FIT activity file as a DecodedActivity.
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

// Fails with "not a FIT file" when the header check fails, and with
// "unreadable FIT file: <first error>" when the read stopped at an error
// before any record message; later errors only end the read early.
//
// The reference time is the first record's timestamp. When it is a
// device-relative time (clock never set) the file has no start, but sample
// times still count from it. The local offset is empty when the activity's
// local time is missing, when its time is device-relative, or when the two
// differ by more than 18 hours (no time zone is that far from UTC; such
// values come from devices that write 0 or garbage there).
std::expected<DecodedActivity, std::string> decodeFit(std::span<const std::uint8_t> bytes);

}  // namespace tarvolen::decoding
