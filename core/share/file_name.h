#pragma once
// The file name proposed when a share file is saved.
#include <string>
#include <string_view>

#include "core/calendar/dates.h"

namespace tarvolen::share {

// The title with every character but letters, digits, spaces, `_` and `-`
// deleted, trimmed, each run of spaces made one `-`, "plan" when nothing is
// left, then ".tarvolen". Letters are ASCII letters and the letters of the
// Latin, Greek and Cyrillic blocks.
std::string proposedFileName(std::string_view title);

// The title a progress file is named from: "{name} progress {date}", "My"
// standing in for an empty name.
std::string progressTitle(std::string_view athlete, calendar::Day today);

}  // namespace tarvolen::share
