/*
 * Builds what the library panel shows while a fitted plan is previewed, working only from its
 * arguments with no shared state. previewStrip turns the new blocks into one dated entry per week.
 * raceChoices lists the future run-lane races and picks a default one. panelTexts turns a
 * FittedPlan into a label, block lines, a change sentence, warnings and a banner, and blocks
 * applying on two date problems. keySessionsAtPeak generates one week of the new build block on
 * its own and keeps the titles of its key runs.
 */
#include "core/model/library/library_panel.h"

#include <algorithm>
#include <cmath>

#include "core/checks/check_text.h"
#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/weeks/generate_week.h"

namespace tarvolen::model::library {

namespace {

// The part of a library block's name after "<distance> · ", or the whole name.
std::string phaseName(const ModelBlock& b) {
  // Searches for the first space, middle dot, space, so "Marathon · Base" gives "Base"; any later
  // separator stays in the result.
  static constexpr std::string_view kSeparator = " \u00b7 ";
  auto at = b.name.find(kSeparator);
  return at == std::string::npos ? b.name : b.name.substr(at + kSeparator.size());
}

std::string kmRange(const ModelBlock& b) {
  // A block that does not ramp shows one number: 40 and 40 give "40", while 40 and 46 give
  // "40→46".
  if (b.startKm == b.peakKm) return checks::whole(b.startKm);
  return checks::whole(b.startKm) + "\u2192" + checks::whole(b.peakKm);
}

std::string emphasisLabel(Emphasis e) {
  switch (e) {
    case Emphasis::Speed: return "Speed";
    case Emphasis::Threshold: return "Threshold";
    case Emphasis::Endurance: return "Endurance";
  }
  // Reached only when e holds a value outside the three enumerators, giving an empty label.
  return "";
}

std::string quotedList(const std::vector<std::string>& names) {
  std::string out;
  // The comma goes before a name only when out already holds text, so the first name has none.
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + checks::inQuotes(n);
  return out;
}

}  // namespace

std::vector<StripWeek> previewStrip(const std::vector<ModelBlock>& added) {
  std::vector<StripWeek> strip;
  for (const ModelBlock& b : added) {
    // Blocks are taken in the order given and their weeks are neither merged nor sorted; week i is
    // dated i weeks after the block's start.
    std::vector<double> km = blockWeekKm(b);
    for (std::size_t i = 0; i < km.size(); ++i)
      strip.push_back({calendar::addWeeks(blockStart(b), static_cast<int>(i)), km[i], b.kind});
  }
  return strip;
}

RaceChoices raceChoices(const ModelPlan& plan, calendar::Day today) {
  RaceChoices out;
  std::vector<std::pair<calendar::Day, const records::Race*>> future;
  for (const records::Race& r : plan.races) {
    std::optional<calendar::Day> day = calendar::parseStoredDate(r.date);
    // Races without a parseable stored date are skipped, and so is a race dated today, because the
    // test is strictly after today.
    if (r.lane == "run" && day && *day > today) future.push_back({*day, &r});
  }
  // The sort is stable, so races on the same day keep their order in the plan.
  std::stable_sort(future.begin(), future.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [day, race] : future) {
    RaceChoice choice{race, std::nullopt};
    for (const DistanceClassInfo& info : kDistanceClasses)
      if (race->distanceM && std::fabs(*race->distanceM - info.nominalM) <= 0.03 * info.nominalM) choice.distance = info.cls;
    // The default is set only once, at the first race with a class; the size before the push is
    // that race's index.
    if (!out.defaultIndex && choice.distance) out.defaultIndex = out.races.size();
    out.races.push_back(choice);
  }
  // With no standard-distance race, the first race by date becomes the default.
  if (!out.defaultIndex && !out.races.empty()) out.defaultIndex = 0;
  return out;
}

PanelTexts panelTexts(const FittedPlan& fit, std::optional<Emphasis> emphasis, bool fitToRace, calendar::Day today) {
  const BuiltPlan& built = fit.built;
  PanelTexts t;
  t.planLabel = fit.planLabel;
  for (const ModelBlock& b : fit.added) {
    t.blockLines.push_back(phaseName(b) + " \u00b7 " + std::to_string(b.weeks) + " wk \u00b7 " + kmRange(b) +
                           " km \u00b7 from " + calendar::formatDate(blockStart(b)));
  }
  t.levelLine = "Level: " + built.levelName;
  if (emphasis) t.levelLine += " \u00b7 " + emphasisLabel(*emphasis) + " emphasis";

  // Each sentence ends in ". ", so the parts join with single spaces.
  std::string change;
  if (!fit.removed.empty()) {
    std::vector<std::string> names;
    for (const ModelBlock& b : fit.removed) names.push_back(b.name);
    change += "Replaces " + quotedList(names) + ". ";
  }
  // One piece means the block was shortened and two mean it was split; any other count adds
  // nothing.
  for (const TrimmedBlock& trim : fit.trimmed) {
    if (trim.pieces.size() == 1)
      change += "Shortens " + checks::inQuotes(trim.old.name) + " to " + std::to_string(trim.pieces.front().weeks) +
                " weeks. ";
    else if (trim.pieces.size() == 2)
      change += "Splits " + checks::inQuotes(trim.old.name) + " around the plan. ";
  }
  // Only the final trailing space is cut, so "Replaces “A”. " becomes "Replaces “A”.".
  if (!change.empty()) t.changeText = change.substr(0, change.size() - 1);

  t.warnings = built.warnings;
  calendar::Day thisWeek = calendar::weekStartOf(today);
  calendar::Day nextWeek = calendar::addWeeks(thisWeek, 1);
  // Counts the weeks from next week's start through the plan's last week, both included. A last
  // week 9 weeks after next week gives 10.
  int available = calendar::weeksBetween(nextWeek, built.lastWeek) + 1;
  if (fitToRace && available < 10) {
    t.warnings.push_back("The race is only " + std::to_string(available) + " weeks away; plans need 10+ weeks.");
    t.canApply = false;
  }
  // A start before this week's start cannot be applied. The suggested length never goes below 10:
  // with 7 weeks available the text still says 10.
  if (built.startWeek < thisWeek) {
    t.warnings.push_back("This plan would start on " + calendar::formatDate(built.startWeek) +
                         ", in the past: shorten it to " + std::to_string(std::max(10, available)) +
                         " weeks or pick a later race.");
    t.canApply = false;
  }
  t.banner = "Preview, not applied: " + checks::inQuotes(t.planLabel) + " starting " +
             calendar::formatDate(built.startWeek) + ". Change it below, drag it to another week, or:";
  return t;
}

std::expected<std::vector<std::string>, std::string> keySessionsAtPeak(const std::vector<ModelBlock>& added,
                                                                      const WeekContext& context) {
  std::vector<std::string> titles;
  // Only the first block whose kind is "build" is used.
  auto build = std::find_if(added.begin(), added.end(), [](const ModelBlock& b) { return b.kind == "build"; });
  if (build == added.end() || build->weeks == 0) return titles;
  // Starts at the build block's last week and steps back past cutback weeks, but stops at week 0
  // even when week 0 is a cutback. With 6 weeks and a cutback fifth week (index 5), week 4 is
  // used.
  std::uint32_t week = build->weeks - 1;
  while (week > 0 && isCutbackWeek(*build, week)) --week;
  // The week is generated from a plan that holds only the new blocks, so the existing plan's
  // blocks cannot change its sessions.
  ModelPlan only;
  only.blocks = added;
  auto sessions = generateWeek(only, calendar::addWeeks(blockStart(*build), static_cast<int>(week)), context);
  if (!sessions) return std::unexpected(sessions.error());
  for (const PlannedSession& s : *sessions) {
    if (s.sport != Sport::Run) continue;
    if (isQualityKind(s.type) || s.type == SessionKind::Long || s.type == SessionKind::MediumLong)
      titles.push_back(s.title);
  }
  return titles;
}

}  // namespace tarvolen::model::library
