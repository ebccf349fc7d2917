#pragma once
// Taking the FIT file out of a Garmin download, which is either the FIT file
// itself or a ZIP archive holding it.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "host/files/capped_read.h"

namespace tarvolen::host::files {

// The most bytes taken out of one archive entry (64 MiB).
inline constexpr std::size_t kMaxFitBytes = kReadCap;

inline constexpr std::string_view kNoFitInDownloadText = "the download has no .fit file";

// The bytes unchanged when bytes 8-11 are ".FIT"; otherwise the decompressed
// first entry (archive order) whose name ends in ".fit" in any letter case.
// Fails with the ZIP reader's text, or kNoFitInDownloadText.
std::expected<std::string, std::string> takeFitFile(std::string_view download);

}  // namespace tarvolen::host::files
