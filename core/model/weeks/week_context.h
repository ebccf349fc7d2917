#pragma once
// What every week generation shares: the athlete's VDOT, the load rates, the
// fitness-test weeks and the gym sessions per week.
#include <expected>
#include <optional>
#include <set>
#include <string>

#include "core/analysis/load/load_model.h"
#include "core/json_fwd.h"

namespace tarvolen::model {

struct WeekContext {
  double vdot = 0;
  load::LoadModel model;
  std::set<std::string> testWeeks;  // week starts (ISO)
  std::optional<int> gymPerWeek;    // 0..2; none: 2
};

// `vdot` is required and must be a usable VDOT; `model` defaults to the
// default rates, `testWeeks` to none.
std::expected<WeekContext, std::string> weekContextFromJson(const Json& json);

}  // namespace tarvolen::model
