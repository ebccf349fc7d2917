#pragma once
// The computed texts of the library panel and the season timeline while a
// library plan is previewed.
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/library/fit_plan.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/weeks/week_context.h"

namespace tarvolen::model::library {

// One week of the preview strip: the new blocks' weekly km, coloured by kind.
struct StripWeek {
  calendar::Day weekStart;
  double km = 0;
  std::string kind;
};

// Every week of the new blocks, in order.
std::vector<StripWeek> previewStrip(const std::vector<ModelBlock>& added);

// A race the plan can be fitted to, with the standard distance its length is
// within 3 % of (none when it is no standard distance).
struct RaceChoice {
  const records::Race* race = nullptr;
  std::optional<DistanceClass> distance;
};

// The run-lane races after today, by date; `defaultIndex` is the first whose
// distance is standard, else the first (none without races).
struct RaceChoices {
  std::vector<RaceChoice> races;
  std::optional<std::size_t> defaultIndex;
};
RaceChoices raceChoices(const ModelPlan& plan, calendar::Day today);

struct PanelTexts {
  std::string planLabel;  // "Marathon, 18 weeks, peak 80 km"
  // One per new block: "Base · 3 wk · 40→46 km · from 5 Jan 2026".
  std::vector<std::string> blockLines;
  std::string levelLine;  // "Level: Advanced" and " · Speed emphasis" with an emphasis
  // "Replaces “A”, “B”. Shortens “C” to 3 weeks. Splits “D” around the plan."
  // (the parts that apply); none when nothing is replaced or trimmed.
  std::optional<std::string> changeText;
  // The plan's warnings, then "The race is only …" and "This plan would start
  // on …" where they apply.
  std::vector<std::string> warnings;
  bool canApply = true;  // false when one of the last two warnings is shown
  // "Preview, not applied: “<label>” starting <date>. Change it below, drag it
  // to another week, or:"
  std::string banner;
};

// `fitToRace`: the plan is placed to end in a race's week (else on a start week).
PanelTexts panelTexts(const FittedPlan& fit, std::optional<Emphasis> emphasis, bool fitToRace, calendar::Day today);

// The titles of the quality, long and medium-long runs of the last week of the
// new `build` block that is not a lighter week, generated with only the new
// blocks; empty without a build block. Fails when the week cannot be generated.
std::expected<std::vector<std::string>, std::string> keySessionsAtPeak(const std::vector<ModelBlock>& added,
                                                                      const WeekContext& context);

}  // namespace tarvolen::model::library
