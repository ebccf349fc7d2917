/*
 * Decides from the settings as read which seeded values a data folder still lacks, and returns
 * them as ordered writes that end with the flag that stops the step from running again.
 */
#include "core/shell/startup_settings.h"

namespace tarvolen::shell {

namespace {

bool isSet(const Settings& settings, std::string_view key) {
  auto it = settings.find(key);
  return it != settings.end() && !it->second.empty();
}

bool equals(const Settings& settings, std::string_view key, std::string_view value) {
  auto it = settings.find(key);
  return it != settings.end() && it->second == value;
}

}  // namespace

std::vector<SettingWrite> startupSettingWrites(const Settings& settings) {
  std::vector<SettingWrite> writes;
  // Example: {plan_seeded:"1", hr_max:"185"} gives the three reference writes and then the flag,
  // four in all; any other plan_seeded value, or a saved flag of "1", gives none.
  if (!equals(settings, "plan_seeded", "1") || equals(settings, "legacy_defaults_saved", "1")) return writes;
  if (!isSet(settings, "ref_time_s")) {
    writes.emplace_back("ref_distance", kSeededRefDistance);
    writes.emplace_back("ref_time_s", kSeededRefTimeS);
    writes.emplace_back("ref_date", kSeededRefDate);
  }
  if (!isSet(settings, "hr_max")) writes.emplace_back("hr_max", kSeededHrMaxBpm);
  writes.emplace_back("legacy_defaults_saved", "1");
  return writes;
}

}  // namespace tarvolen::shell
