/*
 * Builds the inputs the plan checks need and runs those checks on the held plan or on a preview
 * whose blocks are replaced. Those inputs are past weekly running km, the longest run of each week
 * (actual before the current week, planned from it on) and the key long-run distance.
 * planCheckInputs does the shared work; the held and other variants differ only in how an unedited
 * week is obtained: the workspace's kept weeks, or weeks generated on the spot from a
 * PlanWeekModel. planFindings chooses between them, and PlanFindingsCache rebuilds the held plan's
 * reply only when the workspace revision moves.
 */
#include "core/workspace/workspace_plan_checks.h"

#include <algorithm>

#include "core/checks/plan_checks.h"
#include "core/methods/finding_why.h"
#include "core/model/edits/core_week_model.h"
#include "core/model/edits/planned_week.h"
#include "core/numbers/rounding.h"

namespace tarvolen::workspace {

namespace {

using calendar::Day;

// The longest planned run of the sessions, races left out; 0 when none.
double longestPlannedRun(const std::vector<model::PlannedSession>& sessions) {
  // Starting at 0 gives a week with no qualifying run the value 0.
  double longest = 0;
  for (const model::PlannedSession& s : sessions) {
    // Skips other sports, and any session that is a race by type or by a linked race id.
    if (s.sport != model::Sport::Run || s.type == model::SessionKind::Race || s.raceId) continue;
    longest = std::max(longest, s.km);
  }
  return longest;
}

}  // namespace

checks::PlanCheckInputs planCheckInputs(const model::ModelPlan& plan, const TrainingContext& context,
                                        const ActivityFacts& facts, const UneditedWeek& uneditedWeek) {
  checks::PlanCheckInputs inputs;
  inputs.today = context.today;
  const Day thisWeek = calendar::weekStartOf(context.today);
  const std::string thisWeekIso = calendar::toIso(thisWeek);

  std::map<std::string, double> actual;
  for (const load::WeekSummary& w : facts.weeklyActuals) {
    // Compares week starts as text, which orders like the dates while both use the same ISO form;
    // km are rounded half up, so 42.5 becomes 43.
    if (w.weekStart < thisWeekIso) actual[w.weekStart] = numbers::roundHalfUp(w.runKm);
  }
  inputs.actualKm = std::move(actual);

  std::map<std::string, double> longest;
  for (const auto& [date, km] : facts.longestRun) {
    // Unparseable dates and dates in this week or later are dropped; operator[] starts a new week
    // at 0, so several runs in one week keep the largest.
    std::optional<Day> day = calendar::parseStoredDate(date);
    if (!day || *day >= thisWeek) continue;
    double& week = longest[calendar::toIso(calendar::weekStartOf(*day))];
    week = std::max(week, km);
  }
  // Runs are planned only in the weeks of a run block; the other weeks are
  // left out (they count as 0). Weeks of overlapping blocks are generated once.
  for (const model::ModelBlock& block : plan.blocks) {
    if (block.lane != "run") continue;
    for (std::uint32_t i = 0; i < block.weeks; ++i) {
      Day w = calendar::addWeeks(block.start, static_cast<int>(i));
      std::string iso = calendar::toIso(w);
      // Past weeks keep their actual longest run, and the first block to reach a week fills it.
      if (w < thisWeek || longest.contains(iso)) continue;
      // A week that cannot be generated has no planned runs to count.
      auto sessions = uneditedWeek(w);
      // Unwraps the expected, then the pointer to the week's sessions.
      longest[iso] = sessions ? longestPlannedRun(**sessions) : 0;
    }
  }
  inputs.longestRunKm = std::move(longest);

  inputs.keyLongRunKm = checks::keyLongRunKm(context.week.vdot);
  return inputs;
}

checks::PlanCheckInputs heldPlanCheckInputs(Workspace& ws, const TrainingContext& context) {
  // Dereferences modelPlan unchecked, so callers must already know the held plan reads.
  return planCheckInputs(*ws.modelPlan(), context, ws.activityFacts(), [&ws](Day w) { return ws.uneditedWeek(w); });
}

checks::PlanCheckInputs otherPlanCheckInputs(const model::ModelPlan& plan, const TrainingContext& context,
                                             const ActivityFacts& facts) {
  const edits::PlanWeekModel weekModel(plan, context.week);
  // The returned pointer aims at this variable and stays valid only until the next week is asked
  // for; planCheckInputs reads each week before asking for another.
  std::vector<model::PlannedSession> week;  // the last week asked for
  return planCheckInputs(plan, context, facts,
                         [&](Day w) -> std::expected<const std::vector<model::PlannedSession>*, std::string> {
                           auto sessions = edits::plannedWeek(w, nullptr, weekModel);
                           if (!sessions) return std::unexpected(sessions.error());
                           week = std::move(*sessions);
                           return &week;
                         });
}

std::expected<PlanFindings, std::string> planFindings(
    Workspace& ws, const std::optional<std::vector<records::Block>>& previewBlocks) {
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  std::optional<model::ModelPlan> preview;
  if (previewBlocks) {
    // Copies the stored plan and swaps only its blocks, so everything else comes from the held
    // plan.
    records::Plan plan = ws.data().plan;
    plan.blocks = *previewBlocks;
    auto checked = model::modelPlan(std::move(plan));
    if (!checked) return std::unexpected("invalid field `previewBlocks`: " + checked.error());
    preview = std::move(*checked);
  } else if (!ws.modelPlan()) {
    return std::unexpected("invalid field `plan`: " + ws.modelPlan().error());
  }
  const model::ModelPlan& checked = preview ? *preview : *ws.modelPlan();
  PlanFindings out;
  out.findings = checks::planChecks(checked, preview ? otherPlanCheckInputs(checked, **context, ws.activityFacts())
                                                    : heldPlanCheckInputs(ws, **context));
  std::vector<checks::Severity> severities;
  // Severities are collected in findings order for the subtitle.
  for (const checks::Finding& f : out.findings) severities.push_back(f.severity);
  out.subtitle = checks::planChecksSubtitle(severities);
  return out;
}

Json planFindingsJson(const Workspace& ws, const PlanFindings& findings) {
  return Json{{"revision", ws.revision()}, {"findings", methods::findingsWithWhy(findings.findings)},
              {"subtitle", findings.subtitle}};
}

// revision_ starts empty, so the first call computes; on error nothing is stored and the next call
// tries again.
std::expected<Json, std::string> PlanFindingsCache::held(Workspace& ws) {
  if (revision_ != ws.revision()) {
    auto findings = planFindings(ws, std::nullopt);
    if (!findings) return std::unexpected(findings.error());
    reply_ = planFindingsJson(ws, *findings);
    revision_ = ws.revision();
  }
  return reply_;
}

}  // namespace tarvolen::workspace
