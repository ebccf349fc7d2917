#include "core/workspace/workspace_plan_file.h"

#include <utility>

#include "core/share/plan_file_accept.h"
#include "core/workspace/workspace_plan_checks.h"

namespace tarvolen::workspace {

std::expected<share::PlanFilePreview, std::string> planFilePreview(Workspace& ws, const share::PlanFile& file,
                                                                   share::NewIds& ids) {
  // The context is refused when the held plan cannot be read, so past it the
  // model plan is there.
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  const model::ModelPlan& plan = *ws.modelPlan();
  auto accepted = share::acceptPlanFile(plan, file, ids);
  if (!accepted) return std::unexpected(accepted.error());
  const ActivityFacts& facts = ws.activityFacts();
  checks::PlanCheckInputs now = heldPlanCheckInputs(ws, **context);
  checks::PlanCheckInputs after = otherPlanCheckInputs(accepted->after, **context, facts);
  return share::previewAccepted(plan, file, std::move(*accepted), now, after);
}

}  // namespace tarvolen::workspace
