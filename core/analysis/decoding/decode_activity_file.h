#pragma once
// Any activity file (FIT, GPX or TCX, not compressed) as a DecodedActivity.
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

enum class FileFormat { kFit, kGpx, kTcx };

// FIT when bytes 8-11 read ".FIT"; otherwise TCX when the first 2048 bytes
// contain "<TrainingCenterDatabase", GPX when they contain "<gpx" followed by
// white space or ">" (any letter case); otherwise empty.
std::optional<FileFormat> detectFormat(std::span<const std::uint8_t> bytes);

// Fails with "not a FIT, GPX or TCX file", "not a FIT file" or
// "unreadable FIT file: <reason>".
std::expected<DecodedActivity, std::string> decodeActivityFile(std::span<const std::uint8_t> bytes);

}  // namespace tarvolen::decoding
