#pragma once
// The settings step the shell runs each time it loads its data. A data folder
// whose plan was seeded while the reference result and the maximum heart rate
// were not yet settings gets the values that plan was made with, written once
// and never over a value the user set.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvolen::shell {

// The values a seeded plan was made with: a 5K run in 1148 s (19:08) on
// 2026-11-04, and a maximum heart rate of 190 bpm.
inline constexpr std::string_view kSeededRefDistance = "5K";
inline constexpr std::string_view kSeededRefTimeS = "1148";  // seconds
inline constexpr std::string_view kSeededRefDate = "2026-11-04";
inline constexpr std::string_view kSeededHrMaxBpm = "190";  // beats per minute

using Settings = std::map<std::string, std::string, std::less<>>;
using SettingWrite = std::pair<std::string, std::string>;

// The (key, value) writes to issue, in order, one set_setting each; empty when
// nothing is due. The `legacy_defaults_saved` flag is written last, so a write
// that fails before it is tried again on the next load.
std::vector<SettingWrite> startupSettingWrites(const Settings& settings);

}  // namespace tarvolen::shell
