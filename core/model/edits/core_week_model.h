#pragma once
// The week model of the core: the week generator, the session builder, the
// workout totals and the planned load, for one plan and week context given as
// JSON (CoreWeekModel) or already read (PlanWeekModel). CoreWeekModel reads each
// when first needed, so functions that need neither (an edit that recomputes
// nothing) accept any.
#include <optional>

#include "core/json_fwd.h"
#include "core/model/edits/week_model.h"
#include "core/model/model_plan.h"
#include "core/model/weeks/week_context.h"

namespace tarvolen::edits {

// The parts of the week model over a plan and context already read, shared by
// the model below and PlanWeekModel.
std::expected<model::BuiltSession, std::string> buildSessionIn(const model::WeekContext& context,
                                                               model::SessionKind kind, model::SessionOptions options);
WorkoutTotals workoutTotalsIn(const model::WeekContext& context, const model::Workout& workout);
std::optional<RunBlockWeek> runBlockWeekIn(const model::ModelPlan& plan, calendar::Day date);

// The week model over a plan and a week context held as records (the shell's
// workspace). Both must outlive the model.
class PlanWeekModel final : public WeekModel {
 public:
  PlanWeekModel(const model::ModelPlan& plan, const model::WeekContext& context) : plan_(plan), context_(context) {}

  std::expected<std::vector<model::PlannedSession>, std::string> generateWeek(
      calendar::Day date, const model::SessionChoices& choices) const override;
  std::expected<model::BuiltSession, std::string> buildSession(model::SessionKind kind,
                                                               model::SessionOptions options) const override;
  std::expected<WorkoutTotals, std::string> workoutTotals(const model::Workout& workout) const override;
  std::expected<std::int64_t, std::string> sessionLoad(const model::PlannedSession& session) const override;
  std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(calendar::Day date) const override;

 private:
  const model::ModelPlan& plan_;
  const model::WeekContext& context_;
};

class CoreWeekModel final : public WeekModel {
 public:
  // `plan`: a `Plan` or null; `context`: a `WeekContext`. Both must outlive the model.
  CoreWeekModel(const Json& plan, const Json& context) : planJson_(plan), contextJson_(context) {}

  std::expected<std::vector<model::PlannedSession>, std::string> generateWeek(
      calendar::Day date, const model::SessionChoices& choices) const override;
  std::expected<model::BuiltSession, std::string> buildSession(model::SessionKind kind,
                                                               model::SessionOptions options) const override;
  std::expected<WorkoutTotals, std::string> workoutTotals(const model::Workout& workout) const override;
  std::expected<std::int64_t, std::string> sessionLoad(const model::PlannedSession& session) const override;
  std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(calendar::Day date) const override;

 private:
  std::expected<const model::ModelPlan*, std::string> plan() const;
  std::expected<const model::WeekContext*, std::string> context() const;

  const Json& planJson_;
  const Json& contextJson_;
  mutable std::optional<std::expected<model::ModelPlan, std::string>> plan_;
  mutable std::optional<std::expected<model::WeekContext, std::string>> context_;
};

}  // namespace tarvolen::edits
