#pragma once
// "What it trains": the week's run minutes per zone group with what each
// group is for, and a foot line on the easy share and the other sports.
#include "core/json_fwd.h"
#include "core/workspace/week_page/group_minutes.h"

namespace tarvolen::week_page {

// {"rows": [{"group", "name", "minutes", "time", "relative", "description",
// "main"}], "empty": "No running planned." or null, "foot": text or null}:
// rows for speed, threshold, marathon and endurance with minutes, `relative`
// against the largest; `empty` when there are no rows and no race.
Json whatItTrainsJson(const GroupMinutes& week);

}  // namespace tarvolen::week_page
