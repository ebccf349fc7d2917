#pragma once
// The activity row's JSON mapping, with the store's snake_case keys.
#include <expected>
#include <string>

#include "core/json_fwd.h"
#include "core/records/activity.h"

namespace tarvolen::records {

Json toJson(const ActivityRow& row);
std::expected<ActivityRow, std::string> activityRowFromJson(const Json& json);

}  // namespace tarvolen::records
