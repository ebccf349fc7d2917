/*
 * Declares a JSON writer for each marathon-estimate result and one reader, for EffectiveVdotPoint.
 * That reader lets points computed by one call be passed back into effectiveVdotAt or
 * effectiveVdotTrend.
 */
#pragma once
// JSON forms of the marathon-estimate records (camelCase keys).
#include "core/analysis/marathon_estimate/block_window.h"
#include "core/analysis/marathon_estimate/effective_vdot.h"
#include "core/analysis/marathon_estimate/estimate.h"
#include "core/analysis/marathon_estimate/marathon_shape.h"
#include "core/analysis/marathon_estimate/tanda.h"
#include "core/json.h"

namespace tarvolen::marathon {

Json toJson(const Calibration& calibration);
Json toJson(const EffectiveVdotPoint& point);
Json toJson(const TrendValue& value);
Json toJson(const BlockWindow& window);
Json toJson(const MarathonShape& shape);
Json toJson(const RacePrediction& prediction);
Json toJson(const TandaPrediction& prediction);
Json toJson(const MarathonEstimate& estimate);
Json toJson(const RacePace& pace);

std::expected<EffectiveVdotPoint, std::string> effectiveVdotPointFromJson(const Json& json);

}  // namespace tarvolen::marathon
