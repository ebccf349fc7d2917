#pragma once
// The plan checks: every plan rule over the season, sorted for the Checks
// panel, and the panel's subtitle.
#include <string>
#include <vector>

#include "core/checks/finding.h"
#include "core/checks/plan_check_inputs.h"
#include "core/model/model_plan.h"

namespace tarvolen::checks {

// The findings of all fifteen rules, sorted by severity, then week (none
// first), ties in rule order: overlap, taper, recovery, gap, volume-jump,
// taper-depth, plan-start, a-races-close, goal-fit, long-runs-32,
// goal-no-race, consistency, block-type-fit, block-ramp, block-no-cutback.
// Block start weeks must be Mondays (as the model's plan reader ensures).
std::vector<Finding> planChecks(const model::ModelPlan& plan, const PlanCheckInputs& inputs);

// "1 must fix · 2 warnings · 0 notes. Each check names its rule and how strong
// its evidence is."; "No issues found." when there are none.
std::string planChecksSubtitle(const std::vector<Severity>& severities);

}  // namespace tarvolen::checks
