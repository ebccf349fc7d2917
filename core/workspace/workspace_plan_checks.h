#pragma once
// The plan checks of the workspace's plan, with every input the workspace can
// give them: today, the actual running km of past weeks, the longest run of
// each week and the key long-run distance of the athlete's VDOT.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/checks/finding.h"
#include "core/checks/plan_check_inputs.h"
#include "core/json.h"
#include "core/model/model_plan.h"
#include "core/records/plan.h"
#include "core/workspace/workspace.h"

namespace tarvolen::workspace {

// The inputs for checking `plan` (the held plan, or one differing from it only
// in its blocks):
// - actual km: per week before today's week with a counted activity, its
//   running km rounded to whole km;
// - longest run: before today's week the longest actual run of the week, from
//   today's week on the longest planned run of each run-block week generated
//   without edits, races left out;
// - key long-run distance: of the VDOT the weeks are generated with.
// `uneditedWeek` answers a week of `plan` generated without edits; a week it
// cannot answer has no planned runs to count.
using UneditedWeek =
    std::function<std::expected<const std::vector<model::PlannedSession>*, std::string>(calendar::Day)>;
checks::PlanCheckInputs planCheckInputs(const model::ModelPlan& plan, const TrainingContext& context,
                                        const ActivityFacts& facts, const UneditedWeek& uneditedWeek);

// The inputs for the held plan (which must be readable), its weeks the
// workspace's kept ones.
checks::PlanCheckInputs heldPlanCheckInputs(Workspace& ws, const TrainingContext& context);
// The inputs for another plan, its weeks generated for the call.
checks::PlanCheckInputs otherPlanCheckInputs(const model::ModelPlan& plan, const TrainingContext& context,
                                             const ActivityFacts& facts);

struct PlanFindings {
  std::vector<checks::Finding> findings;
  std::string subtitle;  // the Checks panel's
};

// The findings of the held plan, or, given `previewBlocks`, of the held plan
// with its blocks replaced by them (nothing held changes; the weeks keep the
// held plan's test weeks and VDOT). The held plan's weeks are the workspace's
// kept ones, so after a change only the weeks it touched are generated again;
// a preview's are generated for it. The Checks panel
// does not offer ignoring, so ignored ids leave these findings alone.
std::expected<PlanFindings, std::string> planFindings(
    Workspace& ws, const std::optional<std::vector<records::Block>>& previewBlocks);

// `{"revision", "findings", "subtitle"}` of the held plan, kept per revision.
class PlanFindingsCache {
 public:
  std::expected<Json, std::string> held(Workspace& ws);

 private:
  std::optional<std::uint64_t> revision_;
  Json reply_;
};

// The reply for `planFindings` (its revision is the workspace's); each finding
// carries `why`, the line naming the method card behind its rule.
Json planFindingsJson(const Workspace& ws, const PlanFindings& findings);

}  // namespace tarvolen::workspace
