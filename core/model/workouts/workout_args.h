#pragma once
// Reading the workout functions' arguments (VDOT, zones, workouts, session
// options) from a core call's argument object, with the texts the caller shows.
#include <expected>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/session_options.h"
#include "core/model/workouts/zone_paces.h"
#include "core/records/plan.h"

namespace tarvolen::model {

// A finite number above 0 under `key`: else "{key} must be a positive number".
std::expected<double, std::string> positiveArg(const Json& args, std::string_view key);

// The zone paces of the positive `vdot` argument.
std::expected<ZonePaces, std::string> pacesArg(const Json& args);

// A zone key under `key`: else "unknown zone '<text>'" or "{key} must be a zone key".
std::expected<Zone, std::string> zoneArg(const Json& args, std::string_view key);

// A session kind key under `key`: else "unknown session kind '<text>'".
std::expected<SessionKind, std::string> kindArg(const Json& args, std::string_view key);

// A workout under `key`: else "missing field `{key}`" or "invalid field `{key}`: <reason>".
std::expected<Workout, std::string> workoutArg(const Json& args, std::string_view key);

// `SessionOptions` from their JSON object (camelCase keys as in the options;
// `focus` a BlockFocus, `stage`/`phase`/`longVariant` their keys). `dayKm` is
// required, from 0 to 1000; everything else may be left out.
std::expected<SessionOptions, std::string> sessionOptionsFromJson(const Json& json);

// The parts of a block's focus a session needs; an unknown distance or stage
// key is an error.
std::expected<SessionFocus, std::string> sessionFocusOf(const records::BlockFocus& focus);

}  // namespace tarvolen::model
