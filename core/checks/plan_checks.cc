/*
 * Builds one PlanFacts and runs every plan rule over it, appending the findings in a fixed rule
 * order before sorting. sortFindings keeps equal findings in their input order, so the call order
 * here is the tie order. It also formats the Checks panel subtitle from severity counts.
 */
#include "core/checks/plan_checks.h"

#include "core/checks/check_text.h"
#include "core/checks/plan_rules.h"

namespace tarvolen::checks {

std::vector<Finding> planChecks(const model::ModelPlan& plan, const PlanCheckInputs& inputs) {
  PlanFacts facts(plan, inputs);
  std::vector<Finding> all;
  auto add = [&all](std::vector<Finding> found) {
    for (Finding& f : found) all.push_back(std::move(f));
  };
  add(overlapRule(facts));
  add(taperRule(facts));
  add(recoveryRule(facts));
  add(gapRule(facts));
  add(volumeJumpRule(facts));
  add(taperDepthRule(facts));
  add(planStartRule(facts));
  add(aRacesCloseRule(facts));
  GoalFitFindings goals = goalFitRules(facts);
  add(std::move(goals.goalFit));
  add(std::move(goals.longRuns));
  add(goalNoRaceRule(facts));
  add(consistencyRule(facts));
  add(blockTypeFitRule(facts));
  add(blockRampRule(facts));
  add(blockNoCutbackRule(facts));
  sortFindings(all);
  return all;
}

std::string planChecksSubtitle(const std::vector<Severity>& severities) {
  if (severities.empty()) return "No issues found.";
  long counts[3] = {0, 0, 0};
  // Indexed by enum position in declaration order: Critical 0, Warning 1, Info 2.
  for (Severity s : severities) ++counts[static_cast<int>(s)];
  return std::to_string(counts[0]) + " must fix \u00b7 " + countOf(counts[1], "warning", "warnings") + " \u00b7 " +
         countOf(counts[2], "note", "notes") + ". Each check names its rule and how strong its evidence is.";
}

}  // namespace tarvolen::checks
