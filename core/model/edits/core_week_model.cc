#include "core/model/edits/core_week_model.h"

#include "core/args/model_args.h"
#include "core/json.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/plan_lookup.h"
#include "core/model/weeks/session_load.h"
#include "core/model/workouts/build_session.h"
#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::edits {

std::expected<const model::ModelPlan*, std::string> CoreWeekModel::plan() const {
  if (planJson_.is_null()) return std::unexpected("missing field `plan`");
  if (!plan_) plan_ = arg::modelPlan(planJson_);
  if (!*plan_) return std::unexpected("invalid field `plan`: " + plan_->error());
  return &**plan_;
}

std::expected<const model::WeekContext*, std::string> CoreWeekModel::context() const {
  if (!context_) context_ = model::weekContextFromJson(contextJson_);
  if (!*context_) return std::unexpected("invalid field `context`: " + context_->error());
  return &**context_;
}

std::expected<std::vector<model::PlannedSession>, std::string> CoreWeekModel::generateWeek(
    calendar::Day date, const model::SessionChoices& choices) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  auto c = context();
  if (!c) return std::unexpected(c.error());
  return model::generateWeek(**p, date, **c, choices);
}

std::expected<model::BuiltSession, std::string> CoreWeekModel::buildSession(model::SessionKind kind,
                                                                            model::SessionOptions options) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  options.vdot = (*c)->vdot;
  return model::buildSession(kind, options);
}

std::expected<WorkoutTotals, std::string> CoreWeekModel::workoutTotals(const model::Workout& workout) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto totals = model::workoutTotals(workout, model::zonePaces((*c)->vdot));
  return WorkoutTotals{totals.distanceM, totals.durationS};
}

std::expected<std::int64_t, std::string> CoreWeekModel::sessionLoad(const model::PlannedSession& session) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  return static_cast<std::int64_t>(model::sessionLoad(session, **c));
}

std::expected<std::optional<RunBlockWeek>, std::string> CoreWeekModel::runBlockWeek(calendar::Day date) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  const model::ModelBlock* block = model::blockAt(**p, model::Lane::Run, date);
  if (block == nullptr) return std::optional<RunBlockWeek>();
  int index = calendar::weeksBetween(block->start, date);
  return std::optional<RunBlockWeek>(
      RunBlockWeek{*block, index, model::isCutbackWeek(*block, static_cast<std::uint32_t>(index))});
}

}  // namespace tarvolen::edits
