#pragma once
// Reading the user's session choices (session id -> {type, format, long}), the
// one reader for choices sent by the UI and choices kept in week edits.
#include <expected>
#include <string>

#include "core/json_fwd.h"
#include "core/model/weeks/generate_week.h"

namespace tarvolen::model {

// Null gives no choices. Each choice is an object whose `type` (a session
// kind key), `format` (a whole number) and `long` (a text) may be left out;
// the first fault is "invalid field `choices` item '{id}': {reason}".
std::expected<SessionChoices, std::string> sessionChoicesFromJson(const Json& json);

// One choice with the parts it has, in the order type, format, long.
Json toJson(const SessionChoice& choice);

}  // namespace tarvolen::model
