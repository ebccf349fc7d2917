#pragma once
// One element of Garmin's activity list as a row of the activity table.
#include <optional>

#include "core/json.h"
#include "core/records/activity.h"

namespace tarvolen::host::garmin {

// The row for a Garmin activity object (source "garmin", id "garmin:{activityId}",
// relative effort, tags and the commute flag left empty), or empty when the
// element has no usable activityId or startTimeLocal.
std::optional<records::ActivityRow> mapGarminActivity(const Json& item);

// The sport_type for Garmin's typeKey; keys not in the table stay unchanged.
std::string sportTypeOf(std::string_view typeKey);

// Whether a ride seen for the first time counts as a commute: a "Ride" of at
// most 16,500 m starting Monday to Friday.
bool isNewCommuteRide(const records::ActivityRow& row);

}  // namespace tarvolen::host::garmin
