/*
 * Runs all the week rules over one week and builds the week panel's counts and texts. It also
 * pulls in the plan checks' findings that concern the run or ride block covering that week.
 */
#include "core/checks/week_checks.h"

#include "core/checks/plan_checks.h"
#include "core/checks/week_rules.h"
#include "core/model/plan_lookup.h"

namespace tarvolen::checks {

std::vector<Finding> weekChecks(const WeekCheckInputs& inputs) {
  WeekView view(inputs);
  std::vector<Finding> all;
  // Findings come out grouped by rule in this list's order, and in each rule's own order within a
  // group.
  for (auto rule : {hardAfterHardRule, longShareRule, noRestRule, loadBeforeKeyRule, acwrRule, editVolumeRule,
                    runSpikeRule, qualityCapRule, longDurationRule}) {
    for (Finding& f : rule(view)) all.push_back(std::move(f));
  }
  return all;
}

WeekPanel weekPanel(const std::vector<std::string>& weekFindingIds, const std::set<std::string>& ignored,
                    const model::ModelPlan& plan, calendar::Day today, calendar::Day weekStart) {
  WeekPanel panel;
  // Each id in the list is counted once per occurrence, as ignored when it is in the ignored set
  // and as active otherwise.
  for (const std::string& id : weekFindingIds) ++(ignored.count(id) ? panel.ignored : panel.active);
  panel.subtitle = std::to_string(panel.active) + " active";
  if (panel.ignored > 0) panel.subtitle += " \u00b7 " + std::to_string(panel.ignored) + " ignored";
  panel.subtitle += " \u00b7 rules of thumb, not prescriptions";

  // Normalised to the Monday so the block lookup gets a week start even when a mid-week day is
  // passed in.
  calendar::Day monday = calendar::weekStartOf(weekStart);
  const model::ModelBlock* run = model::blockAt(plan, model::Lane::Run, monday);
  const model::ModelBlock* ride = model::blockAt(plan, model::Lane::Ride, monday);
  if (run || ride) {
    PlanCheckInputs inputs;
    inputs.today = today;
    for (Finding& f : planChecks(plan, inputs)) {
      bool ofBlock = f.blockId && ((run && *f.blockId == run->id) || (ride && *f.blockId == ride->id));
      // Keeps findings tied to either block that are warnings or above, or that come from a
      // "block-" rule at any severity. Other notes are dropped.
      if (ofBlock && (f.severity != Severity::Info || f.rule.starts_with("block-")))
        panel.blockFindings.push_back(std::move(f));
    }
  }
  if (!panel.blockFindings.empty()) panel.blockHeading = "From the plan: this week's block";
  if (panel.active == 0)
    panel.emptyText = panel.blockFindings.empty() ? "No issues this week." : "No issues in this week's sessions.";
  return panel;
}

}  // namespace tarvolen::checks
