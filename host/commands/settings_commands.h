/*
 * Declares the handlers registered for get_settings and set_setting.
 */
#pragma once
#include "host/commands/registry.h"

namespace tarvolen::host {

// get_settings, set_setting.
CommandResult getSettingsCommand(AppState& state, const CommandArgs& args);
CommandResult setSettingCommand(AppState& state, const CommandArgs& args);

}  // namespace tarvolen::host
