#pragma once
// What every week generation shares: the athlete's VDOT, the load rates, the
// fitness-test weeks and the gym sessions per week.
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/analysis/load/load_model.h"
#include "core/json_fwd.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

// The zone paces of one VDOT, worked out on first use and kept: a season asks
// for them about a thousand times, and each costs four bisections. Asked for
// another VDOT, it works them out again.
class PaceMemo {
 public:
  const ZonePaces& at(double vdot) const {
    if (!held_ || held_->first != vdot) held_.emplace(vdot, zonePaces(vdot));
    return held_->second;
  }

 private:
  mutable std::optional<std::pair<double, ZonePaces>> held_;
};

struct WeekContext {
  double vdot = 0;
  load::LoadModel model;
  std::set<std::string> testWeeks;  // week starts (ISO)
  std::optional<int> gymPerWeek;    // 0..2; none: 2
  PaceMemo paceMemo;                // the paces of `vdot`; read them through paces()

  const ZonePaces& paces() const { return paceMemo.at(vdot); }
};

// `vdot` is required and must be a usable VDOT; `model` defaults to the
// default rates, `testWeeks` to none.
std::expected<WeekContext, std::string> weekContextFromJson(const Json& json);

}  // namespace tarvolen::model
