#pragma once
// JSON forms of the planned-vs-done records (camelCase keys, nulls written).
#include <span>
#include <string>

#include "core/analysis/planned_vs_done/compare_run.h"
#include "core/analysis/planned_vs_done/pace_zones.h"
#include "core/analysis/planned_vs_done/splits_trace.h"
#include "core/json.h"

namespace tarvolen::planned_vs_done {

// {"E": s, "M": s, "H", "T", "I", "R"}
Json toJson(const PaceZoneSeconds& seconds);
Json toJson(const ZoneBoundary& boundary);
Json toJson(const StepResult& step);
Json toJson(const RunComparison& comparison);
// Splits and trace points are many: their lists are written as JSON text
// straight away, [{"index", "distanceM", "timeS", "paceSPerKm", "avgHr",
// "elevGainM"}] and [{"km", "t", "pace", "hr"}].
std::string toJsonText(std::span<const Split> splits);
std::string toJsonText(std::span<const TracePoint> trace);

}  // namespace tarvolen::planned_vs_done
