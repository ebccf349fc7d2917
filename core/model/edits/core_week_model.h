#pragma once
// The week model of the core: the week generator, the session builder, the
// workout totals and the planned load, for one plan and week context given as
// JSON. Each is read when first needed, so functions that need neither (an
// edit that recomputes nothing) accept any.
#include <optional>

#include "core/model/edits/week_model.h"
#include "core/model/weeks/week_context.h"
#include "core/model/model_plan.h"

namespace tarvolen::edits {

class CoreWeekModel final : public WeekModel {
 public:
  // `plan`: a `Plan` or null; `context`: a `WeekContext`. Both must outlive the model.
  CoreWeekModel(const Json& plan, const Json& context) : planJson_(plan), contextJson_(context) {}

  std::expected<Json, std::string> generateWeek(const std::string& date, const Json& choices) const override;
  std::expected<Json, std::string> buildSession(const std::string& type, model::SessionOptions options) const override;
  std::expected<WorkoutTotals, std::string> workoutTotals(const Json& workout) const override;
  std::expected<double, std::string> sessionLoad(const Json& session) const override;
  std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(const std::string& date) const override;

 private:
  std::expected<const model::ModelPlan*, std::string> plan() const;
  std::expected<const model::WeekContext*, std::string> context() const;

  const Json& planJson_;
  const Json& contextJson_;
  mutable std::optional<std::expected<model::ModelPlan, std::string>> plan_;
  mutable std::optional<std::expected<model::WeekContext, std::string>> context_;
};

}  // namespace tarvolen::edits
