/*
 * Builds the preview of accepting a plan file. previewPlanFile runs acceptPlanFile and passes the
 * result to previewAccepted. previewAccepted writes the range sentence and one line for each
 * added, removed and shortened item, runs the plan checks on the plan now and on the plan after,
 * and splits the findings that are new after accepting into hand-over ones near the range and the
 * rest. A finding counts as new when no finding now has the same title.
 */
#include "core/share/plan_file_preview.h"

#include <set>
#include <utility>

#include "core/checks/plan_checks.h"

namespace tarvolen::share {

namespace {

using calendar::formatDate;

// One week gives "week" and any other count "weeks", e.g. "Base · 4 weeks from {date}".
std::string blockLine(const model::ModelBlock& b) {
  return b.name + " \u00b7 " + std::to_string(b.weeks) + (b.weeks == 1 ? " week" : " weeks") + " from " +
         formatDate(b.start);
}

// A race with no parsed day shows its stored date text.
std::string raceLine(const model::ModelRace& r) {
  return r.name + " \u00b7 " + (r.day ? formatDate(*r.day) : r.date);
}

std::string goalLine(const records::Goal& g) {
  return std::visit([](const auto& goal) { return goal.label; }, g);
}

// Lines come out as all blocks, then races, then goals.
void addLines(std::vector<std::string>& lines, const std::vector<model::ModelBlock>& blocks,
              const std::vector<model::ModelRace>& races, const std::vector<records::Goal>& goals) {
  for (const auto& b : blocks) lines.push_back(blockLine(b));
  for (const auto& r : races) lines.push_back(raceLine(r));
  for (const auto& g : goals) lines.push_back(goalLine(g));
}

// Only Critical counts as must-fix and Warning as a warning; other severities are counted nowhere.
FindingCounts countsOf(const std::vector<checks::Finding>& findings) {
  FindingCounts c;
  for (const checks::Finding& f : findings) {
    if (f.severity == checks::Severity::Critical) ++c.mustFix;
    if (f.severity == checks::Severity::Warning) ++c.warnings;
  }
  return c;
}

// A finding about one of the file's races (under their new ids) is near. Otherwise its week must
// parse and fall, inclusively, from one week before `from` to two weeks after it, or from `to` to
// four weeks after it. For example, with `from` F this is F−7 through F+14 days.
bool nearHandover(const checks::Finding& f, const AcceptedPlanFile& a) {
  for (const model::ModelRace& r : a.addedRaces)
    if (f.raceId && *f.raceId == r.id) return true;
  if (!f.weekStart) return false;
  std::optional<calendar::Day> week = calendar::parseStoredDate(*f.weekStart);
  if (!week) return false;
  bool intoRange = *week >= calendar::addWeeks(a.from, -1) && *week <= calendar::addWeeks(a.from, 2);
  bool outOfRange = *week >= a.to && *week <= calendar::addWeeks(a.to, 4);
  return intoRange || outOfRange;
}

std::string findingLine(const checks::Finding& f) {
  return std::string(checks::severityLabel(f.severity)) + ": " + f.title;
}

}  // namespace

bool isHandoverRule(std::string_view rule) {
  return rule == "recovery" || rule == "gap" || rule == "volume-jump" || rule == "overlap" || rule == "plan-start" ||
         rule == "taper";
}

std::expected<PlanFilePreview, std::string> previewPlanFile(const model::ModelPlan& plan, const PlanFile& file,
                                                            NewIds& ids, const checks::PlanCheckInputs& inputs) {
  auto accepted = acceptPlanFile(plan, file, ids);
  if (!accepted) return std::unexpected(accepted.error());
  // Both runs of the checks use the same inputs here.
  return previewAccepted(plan, file, std::move(*accepted), inputs, inputs);
}

PlanFilePreview previewAccepted(const model::ModelPlan& plan, const PlanFile& file, AcceptedPlanFile accepted,
                                const checks::PlanCheckInputs& nowInputs,
                                const checks::PlanCheckInputs& afterInputs) {
  PlanFilePreview p;
  p.title = file.title;
  p.from = file.from;
  p.exportedAt = file.exportedAt;
  // `a` refers to `accepted`, which is moved into the preview only at the very end, after its last
  // use.
  const AcceptedPlanFile& a = accepted;
  p.rangeText = "Accepting replaces your plan from the week of " + formatDate(a.from) + " to the week of " +
                formatDate(a.to) + ". Everything before and after stays.";
  addLines(p.adds, a.addedBlocks, a.addedRaces, a.addedGoals);
  addLines(p.removes, a.removedBlocks, a.removedRaces, a.removedGoals);
  for (const ShortenedBlock& s : a.shortened) {
    std::string line = s.old.name;
    if (s.endsBefore) line += " ends before " + formatDate(*s.endsBefore);
    if (s.endsBefore && s.resumesOn) line += " and";
    if (s.resumesOn) line += " resumes on " + formatDate(*s.resumesOn);
    p.shortens.push_back(std::move(line));
  }

  std::vector<checks::Finding> now = checks::planChecks(plan, nowInputs);
  std::vector<checks::Finding> later = checks::planChecks(a.after, afterInputs);
  p.now = countsOf(now);
  p.after = countsOf(later);
  // Newness goes by title alone: a finding after accepting whose title matches any finding now is
  // dropped, even when it concerns another week.
  std::set<std::string> oldTitles;
  for (const checks::Finding& f : now) oldTitles.insert(f.title);
  for (const checks::Finding& f : later) {
    if (oldTitles.count(f.title)) continue;
    // New hand-over findings are kept whatever their severity. Other new findings become lines
    // only when they are not Info.
    if (isHandoverRule(f.rule) && nearHandover(f, a)) {
      p.handover.push_back(f);
      p.handoverLines.push_back(findingLine(f));
    } else if (f.severity != checks::Severity::Info) {
      p.otherLines.push_back(findingLine(f));
    }
  }
  // The "smooth" line stands in whenever no hand-over line exists, so handoverLines is never empty
  // even when handover is.
  if (p.handoverLines.empty())
    p.handoverLines.push_back(
        "smooth: nothing new to flag going into the plan, or out of it into what you had planned after.");
  p.acceptedMessage = "\u201c" + file.title + "\u201d is now your plan from " + formatDate(a.from) + " to " +
                      formatDate(a.to) + ". Undo brings your previous plan back.";
  p.accepted = std::move(accepted);
  return p;
}

}  // namespace tarvolen::share
