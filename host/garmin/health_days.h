#pragma once
// Garmin's health items folded into one record per calendar day.
#include <vector>

#include "core/records/health.h"
#include "host/garmin/health_fetch.h"

namespace tarvolen::host::garmin {

// One day per calendarDate named by any item, ascending. Each item sets its
// source's values of that day (a missing value sets null); HRV items first,
// then daily summaries, then sleep, each in the order received. Items without
// a text calendarDate are ignored.
std::vector<records::HealthDay> buildHealthDays(const HealthItems& items);

}  // namespace tarvolen::host::garmin
