/*
 * Holds the method catalogue as one fixed list of MethodCard entries and answers lookups over it.
 * cards builds the list once as a function-local static. methodCards exposes that list as a span,
 * and cardById and cardForRule scan it from the front and return pointers into it. The list never
 * changes after construction, so the span and the pointers stay valid for the rest of the program.
 * Each lookup is a linear scan over the whole list.
 */
#include "core/methods/method_cards.h"

#include <algorithm>

namespace tarvolen::methods {

namespace {

using enum EvidenceLevel;
using enum MethodArea;

// Built once on first use and never changed.
const std::vector<MethodCard>& cards() {
  // Each entry reads id, name, area, level, the finding rules it explains, then its formula input
  // keys. Entries stay grouped by area in MethodArea order, because methodCards and the JSON index
  // hand them out in exactly this order. An id must appear once, since cardById returns the first
  // match. A rule id must appear in only one card's rules, since cardForRule returns the first
  // card listing it and a later card would never be linked. Each rule id in this list appears in
  // exactly one card.
  static const std::vector<MethodCard> kCards{
      // Shape & race
      {"effective-vdot", "Effective VDOT", Shape, B, {}, {"pace", "hrPct", "raw", "factor", "vdot"}},
      {"calibration", "Calibration factor", Shape, C, {}, {"pairs", "factor"}},
      {"marathon-shape", "Marathon shape", Shape, B, {}, {"weeklyPct", "longPct", "shape", "reqWeek", "reqLong"}},
      {"shape-adjusted", "Shape-adjusted prediction", Shape, B, {}, {"vdot", "adj", "used", "time"}},
      {"tanda", "Tanda marathon prediction", Shape, A, {}, {"K", "P", "pace", "time"}},
      {"race-equivalence", "Race-time equivalence (Riegel)", Shape, B, {}, {"t1", "d1", "d2", "t2"}},
      {"cycling-credit", "Cycling credit", Shape, C, {}, {"rideKm", "creditKm"}},
      {"block-window", "Block window", Shape, C, {}, {}},
      {"goal-needs", "What the goal needs", Shape, B, {}, {"goal", "vdot", "km", "long"}},
      {"race-pace", "Target race pace", Shape, C, {}, {"target", "limit", "cautious"}},
      {"pacing-plan", "Pacing plan", Shape, B, {}, {}},
      {"marathon-estimate", "Marathon estimate (one range)", Shape, C, {}, {}},
      // Training profile
      {"best-efforts", "Best efforts", Profile, Def, {}, {}},
      {"threshold", "Threshold", Profile, B, {}, {}},
      {"decoupling", "Aerobic decoupling", Profile, B, {}, {"first", "second", "pct"}},
      {"pace-fade", "Pace fade", Profile, C, {}, {}},
      {"profile", "Training profile and limiter", Profile, C, {}, {}},
      // Recovery
      {"resting-hr", "Resting heart rate vs usual", Recovery, A, {}, {"value", "low", "high"}},
      {"hrv", "HRV, 7-day average", Recovery, A, {}, {"avg", "low", "high"}},
      {"sleep", "Sleep, 7-day average", Recovery, A, {}, {"avg"}},
      {"body-battery", "Body Battery", Recovery, B, {}, {}},
      // Load & volume
      {"activity-load", "Training load per activity", Load, B, {}, {"garmin", "factor", "load"}},
      {"hr-load", "Heart-rate load (watches without a load)", Load, C, {}, {"minutes", "x", "factor", "load"}},
      {"fitness-fatigue", "Fitness and fatigue (CTL, ATL)", Load, A, {}, {"ctl", "atl"}},
      {"form", "Form (TSB)", Load, B, {}, {"ctl", "atl", "tsb"}},
      {"exclusions", "Excluded activities", Load, C, {}, {}},
      {"weekly-volume", "Weekly volume", Load, Def, {}, {}},
      // Paces & tests
      {"vdot", "VDOT", Paces, B, {}, {"speed", "minutes", "vdot"}},
      {"training-paces", "Training paces (E, M, T, I, R)", Paces, B, {}, {}},
      {"fitness-test", "30-minute test", Paces, B, {}, {"distance", "vdot"}},
      {"lthr", "Threshold heart rate (LTHR)", Paces, B, {}, {"date", "lthr"}},
      {"hr-zones", "Personal heart-rate zones", Paces, B, {}, {"lthr", "z2", "z3", "z4", "z5a"}},
      {"max-hr", "Max heart rate, measured", Paces, C, {}, {"bpm", "date"}},
      {"hr-targets", "Heart-rate guide for planned steps", Paces, C, {}, {}},
      {"easy-drift", "Easy runs above easy heart rate", Paces, C, {}, {"runs", "share"}},
      {"time-in-zones", "Time in heart-rate zones", Paces, Def, {}, {"weeks", "hours", "runs"}},
      {"fitness-trend", "Fitness trend and goal gap", Paces, Def, {}, {}},
      // Week checks
      {"plan-vs-actual", "Planned vs done (one run)", Week, C, {}, {}},
      {"run-spike", "Single-run spike", Week, A, {"run-spike"}, {"km", "longest", "pct"}},
      {"acwr", "Acute:chronic workload ratio", Week, A, {"acwr"}, {"acute", "chronic", "acwr"}},
      {"quality-cap", "Quality session limits", Week, B, {"quality-cap"}, {"km", "zone", "cap", "week"}},
      {"long-duration", "Long-run duration", Week, B, {"long-duration"}, {}},
      {"long-share", "Long-run share of the week", Week, C, {"long-share"}, {}},
      {"hard-easy", "Hard and easy days", Week, B, {"hard-after-hard", "load-before-key", "no-rest"}, {}},
      {"planned-load", "Planned session load", Week, C, {}, {"load"}},
      {"workout-profile", "Workout profile", Week, Def, {}, {}},
      {"week-focus", "What the week trains", Week, B, {}, {"easy", "run", "share"}},
      {"intensity-mix", "Intensity mix, week by week", Week, C, {}, {}},
      {"intensity-distribution", "Intensity distribution shape", Week, B, {}, {"easy", "moderate", "hard", "shape"}},
      {"runs-per-week", "Runs per week", Week, C, {}, {}},
      {"edit-volume", "Edited volume", Week, Def, {"edit-volume"}, {}},
      // Plan checks
      {"block-effects", "What each block trains", Macro, B, {}, {}},
      {"season-forecast", "Season forecast", Macro, C, {}, {}},
      {"plan-adherence", "Planned vs done (progress files)", Macro, Def, {}, {}},
      {"block-settings", "Block settings vs type", Macro, C, {"block-type-fit", "block-ramp", "block-no-cutback"}, {}},
      {"volume-jump", "Weekly volume jump", Macro, A, {"volume-jump"}, {}},
      {"taper", "Taper", Macro, A, {"taper", "taper-depth"}, {"last", "peak", "cut"}},
      {"recovery-after-race", "Recovery after a race", Macro, C, {"recovery"}, {}},
      {"goal-fit", "Peak volume for the goal", Macro, C, {"goal-fit"}, {}},
      {"long-runs-32", "Long runs of 32 km or more", Macro, C, {"long-runs-32"}, {}},
      {"plan-structure",
       "Plan structure checks",
       Macro,
       C,
       {"overlap", "gap", "a-races-close", "plan-start", "consistency", "goal-no-race"},
       {}},
      {"distance-demands", "What decides each race distance", Macro, C, {}, {}},
      // Plan library
      {"key-long-runs", "Key long runs in a marathon build", Library, C, {}, {}},
      {"plan-phases", "Plan phases", Library, C, {}, {}},
      {"quality-per-week", "Quality sessions per week", Library, C, {}, {}},
      {"session-formats", "Rotating session formats", Library, C, {}, {}},
      {"tenk-threshold-dose", "Threshold dose in a 10K build", Library, C, {}, {}},
      {"key-session-choice", "Key-session options (Season)", Library, C, {}, {}},
      {"hill-sessions", "Hill sessions", Library, B, {}, {}},
      {"taper-shape", "Taper length and shape", Library, A, {}, {}},
      {"peak-volume", "Suggested peak volume", Library, C, {}, {}},
      {"long-run-caps", "Long-run caps and session patterns", Library, B, {}, {}},
      {"cutback", "Cut-back weeks", Library, C, {}, {}},
      {"recovery-block", "Recovery after a race (plan library)", Library, C, {}, {}},
  };
  return kCards;
}

}  // namespace

// The span views the static vector directly; no copy is made per call.
std::span<const MethodCard> methodCards() { return cards(); }

const MethodCard* cardById(std::string_view id) {
  auto all = methodCards();
  // Compares ids exactly, case included: "taper" finds the Taper card while "Taper" finds nothing.
  auto it = std::ranges::find(all, id, &MethodCard::id);
  return it == all.end() ? nullptr : &*it;
}

const MethodCard* cardForRule(std::string_view rule) {
  auto all = methodCards();
  // Walks cards in catalogue order, checking each card's rules in turn; "taper-depth", for
  // example, finds the "taper" card, and the first card listing a rule wins.
  auto it = std::ranges::find_if(
      all, [rule](const MethodCard& c) { return std::ranges::find(c.rules, rule) != c.rules.end(); });
  // The pointer points into the static list, so callers may keep it without owning anything.
  return it == all.end() ? nullptr : &*it;
}

}  // namespace tarvolen::methods
