#pragma once
// Dates of the training analyses as whole day numbers, so windows of days
// are plain subtraction. Activities carry their date as the first ten
// characters of their start.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/load/activity.h"

namespace tarvolen::marathon {

// Days since 1970-01-01 of a "YYYY-MM-DD" text (only its first ten characters
// are read); none when they are no date.
std::optional<long> dayNumber(std::string_view date);

// The day number of each activity's start, in the activities' order; none for
// a start that is no date. Read once, for analyses that walk the activities
// several times.
std::vector<std::optional<long>> activityDays(std::span<const load::Activity> activities);

// "YYYY-MM-DD" of a day number.
std::string isoOfDayNumber(long day);

}  // namespace tarvolen::marathon
