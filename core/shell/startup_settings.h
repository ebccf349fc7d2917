#pragma once
// The settings step the shell runs each time it loads its data: users whose plan
// was seeded before the reference result and maximum heart rate were settings
// get those defaults written once.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvolen::shell {

using Settings = std::map<std::string, std::string, std::less<>>;
using SettingWrite = std::pair<std::string, std::string>;

// The (key, value) writes to issue, in order, one set_setting each; empty when
// nothing is due. The `legacy_defaults_saved` flag is written last, so a write
// that fails before it is tried again on the next load.
std::vector<SettingWrite> startupSettingWrites(const Settings& settings);

}  // namespace tarvolen::shell
