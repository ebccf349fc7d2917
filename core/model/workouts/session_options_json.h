#pragma once
// Reading `SessionOptions` (and the focus parts a session needs) from JSON.
#include <expected>
#include <string>

#include "core/json_fwd.h"
#include "core/model/workouts/session_options.h"
#include "core/records/plan.h"

namespace tarvolen::model {

// `SessionOptions` from their JSON object (camelCase keys as in the options;
// `focus` a BlockFocus, `stage`/`phase`/`longVariant` their keys). `dayKm` is
// required, from 0 to 1000; everything else may be left out.
std::expected<SessionOptions, std::string> sessionOptionsFromJson(const Json& json);

// The parts of a block's focus a session needs; an unknown distance or stage
// key is an error.
std::expected<SessionFocus, std::string> sessionFocusOf(const records::BlockFocus& focus);

}  // namespace tarvolen::model
