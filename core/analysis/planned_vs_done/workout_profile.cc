/*
 * Builds the workout-profile chart data for a planned session. Each step of the workout's timeline
 * becomes a bar on the time or distance axis, whose height is a speed range taken from the slow
 * and fast ends of the step's pace. Labels go only on the longest easy step and on quality steps
 * in round 0 or 1, while every bar gets a tooltip. The flattened workout is indexed by each
 * timeline step's index to reach the step's amount for its label.
 */
#include "core/analysis/planned_vs_done/workout_profile.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/analysis/heart_rate/hr_guide.h"
#include "core/model/workouts/session_text.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::planned_vs_done {

namespace {

using model::Zone;

// Both scale factors multiply speeds in m/s, giving the chart's lower and upper bounds.
constexpr double kScaleBottom = 0.8;  // of the slowest speed
constexpr double kScaleTop = 1.02;    // of the fastest speed
constexpr long kShortStepS = 600;     // tooltip times below this show seconds

// The zone names on the bars' second line.
std::string_view profileZoneName(Zone zone) {
  switch (zone) {
    case Zone::E: return "E";
    case Zone::M: return "M";
    case Zone::H: return "HMP";
    case Zone::T: return "T";
    case Zone::I: return "I";
    case Zone::R: return "R";
    case Zone::Jog: return "Jog";
    case Zone::Test: return "Test";
    case Zone::Hill: return "Hill";
  }
  // Returns an empty name for a zone value not covered by the switch.
  return "";
}

// Easy and jog bars get the "context" role, and all others get "quality".
bool isContext(Zone zone) { return zone == Zone::E || zone == Zone::Jog; }

// A pace of 0 or less gives speed 0. For example, 300 s/km gives 1000 ÷ 300 ≈ 3.33 m/s.
double speedOf(double paceSPerKm) { return paceSPerKm > 0 ? 1000 / paceSPerKm : 0; }

std::string paceText(const model::PaceRange& pace) { return model::formatPaceRange(pace) + "/km"; }

// Below 10 minutes "3′05″", else whole minutes "12′" (the seconds rounded first).
std::string profileTime(double seconds) {
  // For example, 185.4 s rounds to 185 and shows as "3′05″". 599.6 s rounds to 600 and goes to
  // whole minutes, giving "10′".
  long s = static_cast<long>(numbers::roundHalfUp(seconds));
  if (s < kShortStepS) {
    long sec = s % 60;
    return std::to_string(s / 60) + "\u2032" + (sec < 10 ? "0" : "") + std::to_string(sec) + "\u2033";
  }
  // For example, 725 s gives 12.08 min, which rounds to "12′".
  return std::to_string(static_cast<long>(numbers::roundHalfUp(seconds / 60))) + "\u2032";
}

// A step's metres as in titles: "800 m", "1.2 km".
std::string distanceText(double metres) {
  // The metres are rounded to a whole number before formatting.
  return model::workAmountText(model::StepAmount::metres(static_cast<long>(numbers::roundHalfUp(metres))));
}

// The first of the longest `E` steps, by time.
std::optional<int> longestEasy(const std::vector<model::TimelineStep>& steps) {
  std::optional<int> best;
  for (const model::TimelineStep& t : steps)
    if (t.zone == Zone::E && (!best || t.durationS > steps[*best].durationS)) best = t.index;
  return best;
}

Json labelOf(const model::TimelineStep& t, const model::FlatStep& flat, std::optional<int> easiest) {
  // Jog never gets a label, and easy gets one only on the longest easy step.
  if (t.zone == Zone::Jog) return nullptr;
  if (t.zone == Zone::E) {
    if (easiest != t.index) return nullptr;
    return Json::array({"Easy", paceText(t.pace)});
  }
  // Only round 0 or round 1 of a quality step is labelled. Round 1 is prefixed with the count, for
  // example "6× 800 m".
  if (t.round > 1) return nullptr;
  std::string first = model::workAmountText(flat.step.amount);
  if (t.round == 1) first = std::to_string(t.of) + "\u00d7 " + first;
  return Json::array({first, std::string(profileZoneName(t.zone)) + " " + paceText(t.pace)});
}

Json tooltipOf(const model::TimelineStep& t, std::optional<double> lthr) {
  std::string title(model::stepKindLabel(t.kind));
  // For example, the title becomes "… · round 2 of 6".
  if (t.round > 0) title += " \u00b7 round " + std::to_string(t.round) + " of " + std::to_string(t.of);
  Json rows = Json::array();
  // The heart-rate row comes first, and only when an LTHR was given.
  if (lthr) rows.push_back(Json{{"label", "Heart rate"}, {"value", heart_rate::hrGuide(t.zone, *lthr).text}});
  rows.push_back(Json{{"label", "Distance"}, {"value", distanceText(t.distanceM)}});
  rows.push_back(Json{{"label", "Time"}, {"value", profileTime(t.durationS)}});
  rows.push_back(Json{{"label", "Starts at"},
                      {"value", profileTime(t.startS) + " \u00b7 " + numbers::formatFixed(t.startM / 1000, 1) + " km"}});
  return Json{{"title", std::move(title)},
              {"zone", model::zoneLabel(t.zone)},
              {"pace", paceText(t.pace)},
              {"rows", std::move(rows)}};
}

}  // namespace

Json workoutProfile(const model::PlannedSession& session, const model::ZonePaces& paces, ProfileAxis axis,
                    std::optional<double> lthr) {
  if (!session.workout) return nullptr;
  std::vector<model::TimelineStep> steps = model::stepTimeline(*session.workout, paces);
  std::vector<model::FlatStep> flat = model::flattenWorkout(*session.workout);
  std::optional<int> easiest = longestEasy(steps);
  bool byTime = axis == ProfileAxis::Time;

  Json bars = Json::array();
  double slowest = 0, fastest = 0;
  for (const model::TimelineStep& t : steps) {
    // solid comes from the slow end of the pace and cap from the fast end.
    double solid = speedOf(t.pace.slow), cap = speedOf(t.pace.fast);
    // The first bar seeds slowest, so the scale bottom follows the lowest solid speed, not 0.
    if (bars.empty() || solid < slowest) slowest = solid;
    fastest = std::max(fastest, cap);
    bars.push_back(Json{{"index", t.index},
                        {"x", byTime ? t.startS / 60 : t.startM / 1000},
                        {"width", byTime ? t.durationS / 60 : t.distanceM / 1000},
                        {"solid", solid},
                        {"cap", cap},
                        {"role", isContext(t.zone) ? "context" : "quality"},
                        {"zone", model::zoneKey(t.zone)},
                        {"label", labelOf(t, flat[static_cast<std::size_t>(t.index)], easiest)},
                        {"tooltip", tooltipOf(t, lthr)}});
  }
  const model::TimelineStep* last = steps.empty() ? nullptr : &steps.back();
  // The end is where the last step finishes, in minutes or km. It is 0 when there are no steps.
  double end = !last ? 0 : byTime ? (last->startS + last->durationS) / 60 : (last->startM + last->distanceM) / 1000;

  // For example, a slowest solid speed of 2.5 m/s and a fastest cap of 5 m/s give a scale from 2.0
  // to 5.1.
  return Json{{"title", Json{{"text", "Workout profile"}, {"method", "workout-profile"}, {"params", Json::object()}}},
              {"subtitle", Json::array({Json{{"text", "Taller is faster, labels show the key paces \u00b7 "}},
                                        Json{{"swatch", "quality"}}, Json{{"text", " quality \u00b7 "}},
                                        Json{{"swatch", "context"}}, Json{{"text", " easy and jog"}}})},
              {"switch", Json::array({Json{{"axis", "time"}, {"label", "Time"}},
                                      Json{{"axis", "distance"}, {"label", "Distance"}}})},
              {"axis", byTime ? "time" : "distance"},
              {"unit", byTime ? "min" : "km"},
              {"end", end},
              {"scale", Json{{"min", kScaleBottom * slowest}, {"max", kScaleTop * fastest}}},
              {"bars", std::move(bars)}};
}

}  // namespace tarvolen::planned_vs_done
