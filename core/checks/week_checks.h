#pragma once
// The week checks of one week's sessions, and the texts of the week view's
// "Week checks" panel.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/checks/finding.h"
#include "core/checks/week_check_inputs.h"
#include "core/model/model_plan.h"

namespace tarvolen::checks {

// Findings in rule order: hard-after-hard, long-share, no-rest,
// load-before-key, acwr, edit-volume, run-spike, quality-cap, long-duration.
std::vector<Finding> weekChecks(const WeekCheckInputs& inputs);

struct WeekPanel {
  std::size_t active = 0;   // week findings not ignored
  std::size_t ignored = 0;  // week findings ignored
  // "2 active · 1 ignored · rules of thumb, not prescriptions".
  std::string subtitle;
  // The plan findings about this week's run or ride block that are not notes
  // or come from the block rules ("block-…"), in the plan checks' order.
  std::vector<Finding> blockFindings;
  // "From the plan: this week's block" when there are block findings.
  std::optional<std::string> blockHeading;
  // "No issues this week." with nothing to show, "No issues in this week's
  // sessions." with block findings only; none while a week finding is active.
  std::optional<std::string> emptyText;
};

// `weekFindingIds`: the ids of the week's findings; `ignored`: the ignored ids.
// The plan findings are computed with today alone (no actual km, no long runs).
WeekPanel weekPanel(const std::vector<std::string>& weekFindingIds, const std::set<std::string>& ignored,
                    const model::ModelPlan& plan, calendar::Day today, calendar::Day weekStart);

}  // namespace tarvolen::checks
