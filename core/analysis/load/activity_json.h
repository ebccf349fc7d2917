#pragma once
// The JSON form of the planner's activities and load records (camelCase keys).
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/analysis/load/load_model.h"
#include "core/analysis/load/load_series.h"
#include "core/analysis/load/week_summary.h"
#include "core/json.h"

namespace tarvolen::load {

std::expected<Activity, std::string> activityFromJson(const Json& value);

Json toJson(const Activity& activity);
Json toJson(const std::vector<Activity>& activities);
Json toJson(const LoadDay& day);
Json toJson(const WeekSummary& week);
Json toJson(const LoadSummary& summary);
Json toJson(const LoadModel& model);

// Every key is optional; a given one replaces the default rate.
std::expected<LoadModel, std::string> loadModelFromJson(const Json& value);

}  // namespace tarvolen::load
