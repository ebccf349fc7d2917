#pragma once
// The week edits record's JSON mapping.
#include <expected>
#include <string>

#include "core/json_fwd.h"
#include "core/records/week_edits.h"

namespace tarvolen::records {

Json toJson(const WeekEdits& edits);
std::expected<WeekEdits, std::string> weekEditsFromJson(const Json& json);

}  // namespace tarvolen::records
