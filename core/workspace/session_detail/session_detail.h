#pragma once
// The session panel of the week view as data: the head with where the session
// lies and what the user changed, the days it can move to, the tiles, the run
// it was done as, its steps with paces and heart-rate guides, and the texts
// around them. Every text is final; the UI only lays them out.
#include <optional>
#include <string>

#include "core/json.h"
#include "core/model/planned_session.h"

namespace tarvolen::session_detail {

// The run matched to the session (planned vs done).
struct DoneRun {
  std::string activityId;
  double distanceM = 0;
  double movingTimeS = 0;
};

struct SessionDetailInput {
  const model::PlannedSession* session = nullptr;  // required
  double vdot = 0;                                 // positive
  std::optional<double> lthr;                      // threshold heart rate, when known
  const Json* entry = nullptr;                     // the session's week-edit entry, if any
  std::optional<DoneRun> done;
};

// Keys as listed in docs/core-functions.md under `sessionDetail`.
Json sessionDetail(const SessionDetailInput& input);

// A step's amount in the panel: km to one decimal from 1,000 m, else metres to
// the nearest 10; a time as "<m>′<ss>″" under 10 minutes, else "<m>′".
std::string stepAmountText(const model::StepAmount& amount);

}  // namespace tarvolen::session_detail
