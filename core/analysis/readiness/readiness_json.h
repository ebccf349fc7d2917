#pragma once
// JSON forms of the readiness records (camelCase keys, absent values null).
#include "core/analysis/readiness/health_signals.h"
#include "core/analysis/readiness/usual_band.h"
#include "core/json.h"

namespace tarvolen::readiness {

Json toJson(const SignalStat& stat);
Json toJson(const HealthSummary& summary);
Json toJson(const std::vector<Band>& band);
Json toJson(const Series& series);

// A list of numbers or nulls: "{key} must be a list of numbers or nulls".
std::expected<Series, std::string> seriesFromJson(const Json& args, std::string_view key);

}  // namespace tarvolen::readiness
