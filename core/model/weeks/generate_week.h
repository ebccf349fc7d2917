#pragma once
// One calendar week of sessions: runs of the covering run block laid out on
// days, the fitness test, the race, gym, commute rides and cycling-block rides,
// each with its planned load.
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/week_context.h"

namespace tarvolen::model {

// A variant the user picked for one session (all parts optional).
struct SessionChoice {
  std::optional<SessionKind> type;
  std::optional<long long> format;
  std::optional<std::string> longVariant;
};

// Session id -> the user's choice.
using SessionChoices = std::map<std::string, SessionChoice>;

// The sessions of the week holding `date`, sorted by date, sport (run, gym,
// ride) and id. Fails when a session cannot be built (e.g. an unknown block kind).
std::expected<std::vector<PlannedSession>, std::string> generateWeek(const ModelPlan& plan, calendar::Day date,
                                                                      const WeekContext& context,
                                                                      const SessionChoices& choices = {});

}  // namespace tarvolen::model
