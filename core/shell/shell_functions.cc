/*
 * Turns a call's `settings` argument into a settings map and offers the startup-settings step to
 * the dispatcher as `startupSettingWrites`, whose reply lists the writes as key/value objects.
 */
#include "core/shell/shell_functions.h"

#include "core/json.h"
#include "core/shell/startup_settings.h"

namespace tarvolen::core {

std::expected<shell::Settings, std::string> settingsArg(const Json& args) {
  auto it = args.find("settings");
  // A missing key and a value that is not an object give the same error.
  if (it == args.end() || !it->is_object()) return std::unexpected("settings must be an object of texts");
  shell::Settings settings;
  for (const auto& [key, value] : it->items()) {
    if (!value.is_string()) return std::unexpected("setting `" + key + "` must be a text");
    settings.emplace(key, value.get<std::string>());
  }
  return settings;
}

namespace {

// startupSettingWrites {settings: {key: text}} -> [{"key", "value"}, …]
CallResult startupSettingWritesFn(const Json& args) {
  auto settings = settingsArg(args);
  if (!settings) return std::unexpected(settings.error());
  Json out = Json::array();
  // Each write becomes one {"key","value"} object, kept in the order startupSettingWrites returns,
  // which the caller has to follow.
  for (const auto& [key, value] : shell::startupSettingWrites(*settings)) out.push_back(Json{{"key", key}, {"value", value}});
  return out;
}

}  // namespace

void registerShellFunctions(FunctionTable& table) {
  table.add("startupSettingWrites", startupSettingWritesFn);
}

}  // namespace tarvolen::core
