#pragma once
// Small plans and plan files the share tests start from.
#include <string>

#include "core/json.h"
#include "core/model/model_plan.h"
#include "core/records/plan_json.h"

namespace tarvolen::share::testing {

// A run block's record with a four-weekly cutback.
inline Json runBlockJson(const std::string& id, const std::string& name, const std::string& startWeek, int weeks,
                         double startKm, double peakKm) {
  return Json{{"id", id},         {"lane", "run"},   {"kind", "base"},      {"name", name},
              {"startWeek", startWeek}, {"weeks", weeks}, {"startKm", startKm}, {"peakKm", peakKm},
              {"cutbackEvery", 4}, {"cutbackFactor", 0.8}, {"overrides", Json::object()}};
}

inline model::ModelBlock modelBlockOf(const Json& json) {
  return *model::modelBlock(*records::blockFromJson(json));
}

inline model::ModelPlan modelPlanOf(const Json& json) { return *model::modelPlan(*records::planFromJson(json)); }

}  // namespace tarvolen::share::testing
