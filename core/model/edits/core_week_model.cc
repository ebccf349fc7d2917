#include "core/model/edits/core_week_model.h"

#include "core/calendar/dates.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/model_args.h"
#include "core/model/plan_lookup.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/generate_week.h"
#include "core/model/weeks/session_choices_json.h"
#include "core/model/weeks/session_load.h"
#include "core/model/workout.h"
#include "core/model/workout_json.h"
#include "core/model/workouts/build_session.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/records/plan_json.h"

namespace tarvolen::edits {

std::expected<const model::ModelPlan*, std::string> CoreWeekModel::plan() const {
  if (planJson_.is_null()) return std::unexpected("missing field `plan`");
  if (!plan_) plan_ = model::input::modelPlan(planJson_);
  if (!*plan_) return std::unexpected("invalid field `plan`: " + plan_->error());
  return &**plan_;
}

std::expected<const model::WeekContext*, std::string> CoreWeekModel::context() const {
  if (!context_) context_ = model::weekContextFromJson(contextJson_);
  if (!*context_) return std::unexpected("invalid field `context`: " + context_->error());
  return &**context_;
}

std::expected<Json, std::string> CoreWeekModel::generateWeek(const std::string& date, const Json& choices) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto day = calendar::parseDate(date);
  if (!day) return std::unexpected("invalid date '" + date + "'");
  auto chosen = model::sessionChoicesFromJson(choices);
  if (!chosen) return std::unexpected(chosen.error());
  auto sessions = model::generateWeek(**p, *day, **c, *chosen);
  if (!sessions) return std::unexpected(sessions.error());
  Json out = Json::array();
  for (const auto& s : *sessions) out.push_back(model::toJson(s));
  return out;
}

std::expected<Json, std::string> CoreWeekModel::buildSession(const std::string& type,
                                                             model::SessionOptions options) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto kind = model::parseSessionKind(type);
  if (!kind) return std::unexpected(model::notARunSessionError(type));
  options.vdot = (*c)->vdot;
  auto built = model::buildSession(*kind, options);
  if (!built) return std::unexpected(built.error());
  Json out = Json::object();
  out["title"] = built->title;
  out["workout"] = model::toJson(built->workout);
  if (built->note) out["note"] = *built->note;
  return out;
}

std::expected<WorkoutTotals, std::string> CoreWeekModel::workoutTotals(const Json& workout) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto w = model::workoutFromJson(workout);
  if (!w) return std::unexpected("invalid field `workout`: " + w.error());
  auto totals = model::workoutTotals(*w, model::zonePaces((*c)->vdot));
  return WorkoutTotals{totals.distanceM, totals.durationS};
}

std::expected<double, std::string> CoreWeekModel::sessionLoad(const Json& session) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto s = model::plannedSessionFromJson(session);
  if (!s) return std::unexpected("invalid field `session`: " + s.error());
  return static_cast<double>(model::sessionLoad(*s, **c));
}

std::expected<std::optional<RunBlockWeek>, std::string> CoreWeekModel::runBlockWeek(const std::string& date) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  auto day = calendar::parseDate(date);
  if (!day) return std::unexpected("invalid date '" + date + "'");
  const model::ModelBlock* block = model::blockAt(**p, model::Lane::Run, *day);
  if (block == nullptr) return std::optional<RunBlockWeek>();
  int index = calendar::weeksBetween(block->start, *day);
  return std::optional<RunBlockWeek>(
      RunBlockWeek{records::toJson(*block), index, model::isCutbackWeek(*block, static_cast<std::uint32_t>(index))});
}

}  // namespace tarvolen::edits
