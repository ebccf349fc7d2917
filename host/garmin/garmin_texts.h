#pragma once
// Texts shared by the Garmin sync and the file fetch.
#include <string>
#include <string_view>

namespace tarvolen::host::garmin {

inline constexpr std::string_view kSyncRunningText = "A Garmin sync is already running.";
inline constexpr std::string_view kNoKeyText = "No Garmin key yet: add it in Settings.";

inline std::string invalidDateText(std::string_view today) { return "invalid date '" + std::string(today) + "'"; }

}  // namespace tarvolen::host::garmin
