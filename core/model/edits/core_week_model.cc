/*
 * Gives two implementations of the week model. CoreWeekModel holds references to JSON and parses
 * the plan and context only when first asked. It caches either the parsed value or its error, so
 * each is read at most once per model and a failure is reported again on every later call.
 * PlanWeekModel works on records already read. Both forward to the same free helpers, which fill
 * pace data from the context or find the run block of a date.
 */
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
  // A null plan is an error only when something asks for the plan. The applyWeekEdits binding
  // relies on this by passing null.
  if (planJson_.is_null()) return std::unexpected("missing field `plan`");
  // The parse result is stored once, even when it failed, so later calls return the same error
  // without parsing again.
  if (!plan_) plan_ = arg::modelPlan(planJson_);
  if (!*plan_) return std::unexpected("invalid field `plan`: " + plan_->error());
  return &**plan_;
}

std::expected<const model::WeekContext*, std::string> CoreWeekModel::context() const {
  // Unlike the plan, a null context is not refused here; weekContextFromJson decides whether it is
  // valid.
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
  return buildSessionIn(**c, kind, std::move(options));
}

std::expected<WorkoutTotals, std::string> CoreWeekModel::workoutTotals(const model::Workout& workout) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  return workoutTotalsIn(**c, workout);
}

std::expected<std::int64_t, std::string> CoreWeekModel::sessionLoad(const model::PlannedSession& session) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  return static_cast<std::int64_t>(model::sessionLoad(session, **c));
}

std::expected<std::optional<RunBlockWeek>, std::string> CoreWeekModel::runBlockWeek(calendar::Day date) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  return runBlockWeekIn(**p, date);
}

std::expected<model::BuiltSession, std::string> buildSessionIn(const model::WeekContext& context,
                                                               model::SessionKind kind, model::SessionOptions options) {
  // The options' vdot and paces are always replaced by the context's, whatever the caller set.
  options.vdot = context.vdot;
  options.paces = &context.paces();
  return model::buildSession(kind, options);
}

WorkoutTotals workoutTotalsIn(const model::WeekContext& context, const model::Workout& workout) {
  auto totals = model::workoutTotals(workout, context.paces());
  return WorkoutTotals{totals.distanceM, totals.durationS};
}

std::optional<RunBlockWeek> runBlockWeekIn(const model::ModelPlan& plan, calendar::Day date) {
  const model::ModelBlock* block = model::blockAt(plan, model::Lane::Run, date);
  if (block == nullptr) return std::nullopt;
  // The index counts whole weeks from the block's start, so a date in the block's third week gives
  // 2. isCutbackWeek checks that same index.
  int index = calendar::weeksBetween(block->start, date);
  return RunBlockWeek{*block, index, model::isCutbackWeek(*block, static_cast<std::uint32_t>(index))};
}

std::expected<std::vector<model::PlannedSession>, std::string> PlanWeekModel::generateWeek(
    calendar::Day date, const model::SessionChoices& choices) const {
  return model::generateWeek(plan_, date, context_, choices);
}

std::expected<model::BuiltSession, std::string> PlanWeekModel::buildSession(model::SessionKind kind,
                                                                            model::SessionOptions options) const {
  return buildSessionIn(context_, kind, std::move(options));
}

std::expected<WorkoutTotals, std::string> PlanWeekModel::workoutTotals(const model::Workout& workout) const {
  return workoutTotalsIn(context_, workout);
}

std::expected<std::int64_t, std::string> PlanWeekModel::sessionLoad(const model::PlannedSession& session) const {
  return static_cast<std::int64_t>(model::sessionLoad(session, context_));
}

std::expected<std::optional<RunBlockWeek>, std::string> PlanWeekModel::runBlockWeek(calendar::Day date) const {
  return runBlockWeekIn(plan_, date);
}

}  // namespace tarvolen::edits
