/*
 * Builds the JSON card of the marathon estimate from activities, tests, races, blocks, goal and
 * today's date. It calibrates the heart-rate VDOT and takes its 30-day value at today. From that
 * value it derives the marathon shape in three variants, the race predictions, and the Tanda
 * volume prediction with and without cycling credit. These feed the three-model estimate, the
 * race-pace block, the model tiles, the fitness trend, the shape meters and the prediction table.
 * Without a VDOT for today the card is a short empty one.
 */
#include "core/analysis/marathon_estimate/estimate_card.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/fitness/time_text.h"
#include "core/analysis/marathon_estimate/block_window.h"
#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/analysis/marathon_estimate/effective_vdot.h"
#include "core/analysis/marathon_estimate/estimate.h"
#include "core/analysis/marathon_estimate/marathon_estimate_json.h"
#include "core/analysis/marathon_estimate/marathon_shape.h"
#include "core/analysis/marathon_estimate/tanda.h"
#include "core/calendar/dates.h"
#include "core/checks/check_text.h"
#include "core/model/workouts/vdot.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"
#include "core/records/field_writer.h"

namespace tarvolen::marathon {

namespace {

using records::nullable;

// Cycling credit counts only at 1 km/week or more. This gates the credit-adjusted cautious pace,
// the credit line on the volume tile and the one on the endurance tile.
constexpr double kMinCrossKmPerWeek = 1;
// The cycling-equivalent kilometres appear in the volume detail from 0.5 km/week on, a lower bar
// than the one for counting.
constexpr double kShownCrossKmPerWeek = 0.5;

std::string whole(double x) { return numbers::formatFixed(x, 0); }
std::string oneDecimal(double x) { return numbers::formatFixed(x, 1); }
std::string hm(double s) { return fitness::hoursMinutes(s); }
std::string pace(double sPerKm) { return model::formatPace(sPerKm); }

// "on goal", "{n} min under goal" (good) or "{n} min over goal".
Json goalComparison(double timeS, const std::optional<fitness::GoalTarget>& goal) {
  if (!goal) return nullptr;
  // Minutes are rounded before the sign test, so a time 120 s above the goal reads "2 min over
  // goal". Being on goal is not flagged as good.
  double minutes = numbers::roundHalfUp((timeS - goal->targetTimeS) / 60);
  if (minutes == 0) return {{"text", "on goal"}, {"good", false}};
  if (minutes < 0) return {{"text", whole(-minutes) + " min under goal"}, {"good", true}};
  return {{"text", whole(minutes) + " min over goal"}, {"good", false}};
}

std::string withComparison(const std::string& note, const Json& comparison) {
  // A null comparison leaves the note as it is, including its trailing separator.
  return comparison.is_null() ? note : note + comparison["text"].get<std::string>();
}

Json meter(const std::string& label, double pct, std::optional<double> extraPct, const std::string& extraLabel,
           const std::string& detail) {
  std::string text = whole(pct) + " %";
  // Extra percentage points show only above 0.5: pct 80 with extra 12 reads "80 % · 92 % with
  // cycling".
  if (extraPct && *extraPct > 0.5) text += " · " + whole(pct + *extraPct) + " % " + extraLabel;
  return {{"label", label},
          {"pct", pct},
          {"extraPct", nullable(extraPct)},
          {"extraLabel", extraPct ? Json(extraLabel) : Json(nullptr)},
          {"text", text},
          {"detail", detail},
          {"scaleMax", 130},
          {"markPct", 100},
          {"markTooltip", "100 % = enough for the marathon"},
          {"accessibleText", label + ": " + whole(pct) + " % of what a marathon needs"}};
}

std::string displayDate(const std::string& iso) {
  std::optional<calendar::Day> day = calendar::parseDate(iso);
  // Text that does not parse is shown unchanged.
  return day ? calendar::formatDate(*day) : iso;
}

Json paceBlock(const RacePace& p, const std::optional<fitness::GoalTarget>& goal) {
  Json marks = Json::array({{{"sPerKm", p.targetSPerKm}, {"label", "target " + pace(p.targetSPerKm)}},
                            {{"sPerKm", p.ceilingSPerKm}, {"label", "speed limit " + pace(p.ceilingSPerKm)}},
                            {{"sPerKm", p.cautiousSPerKm}, {"label", "cautious " + pace(p.cautiousSPerKm)}}});
  // The scale's fast end is the faster of the ceiling and the goal pace, minus 5 s/km. The slow
  // end is the cautious pace plus 5.
  double scaleFrom = p.ceilingSPerKm;
  std::string goalNote;
  if (goal && p.goalSPerKm) {
    marks.push_back({{"sPerKm", *p.goalSPerKm}, {"label", "goal " + pace(*p.goalSPerKm)}});
    scaleFrom = std::min(scaleFrom, *p.goalSPerKm);
    // A margin below −1 means the goal pace is more than 1 s/km faster than the target. A goal
    // pace at or above the ceiling pace is still within the speed limit.
    if (*p.goalMarginSPerKm < -1) {
      goalNote = " Goal pace " + pace(*p.goalSPerKm) + "/km is " + whole(-*p.goalMarginSPerKm) +
                 " s/km faster than your training supports" +
                 (*p.goalSPerKm >= p.ceilingSPerKm
                      ? ", but within your speed limit: possible on a great day, risky from the gun"
                      : " and beyond your speed limit") +
                 ".";
    } else {
      // This branch covers goals up to 1 s/km faster than the target, and every slower goal.
      goalNote = " Goal pace " + pace(*p.goalSPerKm) + "/km is within what your training supports.";
    }
  }
  return {{"title", "Target marathon pace"},
          {"method", {{"id", "race-pace"},
                      {"target", p.targetSPerKm},
                      {"limit", p.ceilingSPerKm},
                      {"cautious", p.cautiousSPerKm}}},
          {"paceText", pace(p.targetSPerKm) + " /km"},
          {"finishText", "finishes in " + checks::clockTime(p.finishS) + " · halfway ≈ " + checks::clockTime(p.halfwayS)},
          {"planTitle", "Pacing plan"},
          {"planNote", "(even pacing after an easier start, rule of thumb)"},
          {"plan", Json::array({"km 0–5: " + pace(p.startSPerKm[0]) + "–" + pace(p.startSPerKm[1]) +
                                    "/km, let the crowd go",
                                "km 5–42: " + pace(p.settleSPerKm) +
                                    "/km, steady; check heart rate stays sub-threshold until 30 km",
                                "km 32+: hold the pace; only speed up if it still feels controlled"})},
          {"scale", {{"from", scaleFrom - 5}, {"to", p.cautiousSPerKm + 5}}},
          {"band", {{"from", p.ceilingSPerKm}, {"to", p.cautiousSPerKm}}},
          {"marks", std::move(marks)},
          {"legend", "Faster = left. "},
          {"limitTerm", "Speed limit"},
          {"limitText", ": what your speed alone supports (VDOT); starting faster is a gamble. "},
          {"cautiousTerm", "Cautious"},
          {"cautiousText", ": what your marathon shape supports."},
          {"goalNote", goalNote.empty() ? Json(nullptr) : Json(goalNote)},
          {"pace", toJson(p)}};
}

std::string calibrationText(const Calibration& c) {
  switch (c.source) {
    case CalibrationSource::Uncalibrated: return "uncalibrated (no race or test run with heart rate yet)";
    case CalibrationSource::Manual: return "× " + numbers::formatFixed(c.factor, 3) + " (set in Settings)";
    case CalibrationSource::RacesAndTests: break;
  }
  std::string text = "× " + numbers::formatFixed(c.factor, 3) + " from ";
  // Lists up to three pairs. Pairs are sorted newest first, so these are the same three that
  // calibrate took the median of.
  for (std::size_t i = 0; i < c.pairs.size() && i < 3; ++i)
    text += (i ? ", " : "") + c.pairs[i].label + " (" + displayDate(c.pairs[i].date) + ")";
  return text;
}

}  // namespace

Json marathonEstimateCard(const EstimateCardInput& in) {
  // The shape factor from the input serves as the manual calibration factor.
  Calibration calibration =
      calibrate(in.activities, in.tests, in.races, in.maxHr, in.shapeFactor, in.reference);
  std::vector<std::optional<long>> read;
  // Precomputed activity days are used only when there is one per activity; otherwise they are
  // parsed afresh.
  if (in.activityDays.size() != in.activities.size()) read = activityDays(in.activities);
  std::span<const std::optional<long>> days = read.empty() ? in.activityDays : read;
  std::vector<std::size_t> sources;
  std::vector<EffectiveVdotPoint> points = effectiveVdotPoints(in.activities, in.maxHr, calibration.factor, sources);
  std::vector<std::optional<long>> pointDays;
  pointDays.reserve(points.size());
  // Picks each point's day from its activity through sources, so pointDays lines up with points as
  // effectiveVdotAt and effectiveVdotTrend require, without parsing dates again.
  for (std::size_t i : sources) pointDays.push_back(days[i]);
  std::optional<double> vdot = effectiveVdotAt(points, pointDays, in.today);
  // No usable run in the 30 days ending today, or an unparseable today, gives the empty card.
  if (!vdot)
    return {{"empty", true}, {"title", "Shape"}, {"text", "No runs with heart rate in the last 30 days."}};

  std::optional<std::string_view> firstDate;
  for (const load::Activity& a : in.activities) {
    std::string_view date = std::string_view(a.startLocal).substr(0, 10);
    // The earliest run date by text comparison of the first ten characters. Every run counts here,
    // including trainer runs and runs without heart rate.
    if (a.sport == load::SportGroup::Run && (!firstDate || date < *firstDate)) firstDate = date;
  }
  std::optional<std::string> firstRun;
  if (firstDate) firstRun = std::string(*firstDate);
  BlockWindow window = blockWindow(in.blocks, in.today);
  // Three shape readings: the block window, the same window with the flag set (used below as the
  // cycling-credit shape), and one with no window (shown as the 26-week average).
  MarathonShape shape = marathonShape(in.activities, days, in.today, *vdot, firstRun, {window.days, false});
  MarathonShape credit = marathonShape(in.activities, days, in.today, *vdot, firstRun, {window.days, true});
  MarathonShape longTerm = marathonShape(in.activities, days, in.today, *vdot, firstRun, {std::nullopt, false});
  std::array<RacePrediction, 4> predictions = racePredictions(*vdot, shape.shape);
  std::array<RacePrediction, 4> creditPredictions = racePredictions(*vdot, credit.shape);
  std::optional<TandaPrediction> tanda = tandaPrediction(in.activities, days, in.today, kTandaWeeks, false);
  std::optional<TandaPrediction> tandaCredit = tandaPrediction(in.activities, days, in.today, kTandaWeeks, true);
  std::optional<fitness::GoalNeeds> needs;
  if (in.goal) needs = fitness::goalNeeds(in.goal->targetTimeS, in.goal->distanceM);

  // Entry 3 of the predictions feeds the speed and endurance marathon models.
  double speedS = predictions[3].vdotS, enduranceS = predictions[3].adjustedS;
  std::optional<MarathonEstimate> estimate =
      marathonEstimate(tanda ? std::optional(tanda->marathonS) : std::nullopt, speedS, enduranceS);
  bool creditShapeCounts = credit.avgWeeklyCrossKm >= kMinCrossKmPerWeek;
  // The head time is the estimate's middle. Without an estimate it falls back to Tanda, then to
  // the speed time.
  double headS = estimate ? estimate->mid : tanda ? tanda->marathonS : speedS;
  // The credit-adjusted endurance time becomes the cautious bound only when both a credit Tanda
  // prediction exists and cycling credit reaches the minimum.
  double cautiousS = tandaCredit && creditShapeCounts ? creditPredictions[3].adjustedS : enduranceS;
  std::optional<double> goalS = in.goal ? std::optional(in.goal->targetTimeS) : std::nullopt;
  // The speed time acts as the ceiling, so racePace never lets the speed-limit pace be slower than
  // the target.
  RacePace racePaceNow = racePace(headS, speedS, cautiousS, goalS, kMarathonM);

  Json out = Json::object();
  out["empty"] = false;
  out["title"] = "Marathon estimate from your training";
  out["vdot"] = *vdot;
  out["calibration"] = toJson(calibration);
  out["blockWindow"] = toJson(window);
  out["shape"] = toJson(shape);
  out["creditShape"] = toJson(credit);
  out["longTermShape"] = toJson(longTerm);
  out["tanda"] = tanda ? toJson(*tanda) : Json(nullptr);
  out["tandaCredit"] = tandaCredit ? toJson(*tandaCredit) : Json(nullptr);
  out["estimate"] = estimate ? toJson(*estimate) : Json(nullptr);
  out["goalNeeds"] = needs ? Json{{"vdot", needs->vdot}, {"weeklyKm", needs->weeklyKm}, {"longRunKm", needs->longRunKm}}
                           : Json(nullptr);

  // The insight: the range, its middle and how it stands against the goal.
  if (estimate) {
    Json insight = {{"range", hm(estimate->lo) + "–" + hm(estimate->hi)},
                    {"method", "marathon-estimate"},
                    {"lead", ", most likely about "},
                    {"middle", hm(estimate->mid)},
                    {"goal", nullptr}};
    if (in.goal) {
      // A middle at or under the goal is on track. Otherwise the shortfall is in minutes, e.g. 600
      // s over reads "10 min to find".
      std::string verdict = estimate->mid <= in.goal->targetTimeS
                                ? "on track"
                                : whole((estimate->mid - in.goal->targetTimeS) / 60) + " min to find";
      insight["goal"] = " · goal " + hm(in.goal->targetTimeS) + " for “" + in.goal->label + "”: " + verdict;
    }
    out["insight"] = std::move(insight);
  } else {
    out["insight"] = nullptr;
  }
  out["subtitle"] =
      "The range spans three ways of reading the same training; a wide range means speed and endurance disagree, "
      "and the gap shows the limiter (heuristics, not lab tests)";
  out["targetPace"] = paceBlock(racePaceNow, in.goal);

  // The folded section: three models.
  Json notes = Json::array();
  // The credit note appears only when cycling credit moves the Tanda time by at least 30 s.
  if (tanda && tandaCredit && std::fabs(tandaCredit->marathonS - tanda->marathonS) >= 30)
    notes.push_back("Volume and pace with cycling credit: " + checks::clockTime(tandaCredit->marathonS) + ".");
  if (tanda && tanda->outsideFittedRange)
    notes.push_back(
        "Volume and pace: outside the range Tanda's model was fitted on (2:47–3:36), read with caution.");
  Json tiles = Json::array();
  {
    Json tile = {{"id", "volume"}, {"label", modelLabel(ModelId::Volume)}};
    if (tanda) {
      Json comparison = goalComparison(tanda->marathonS, in.goal);
      // P is the weekly volume times the number of Tanda weeks, i.e. the total over that span.
      tile["method"] = {{"id", "tanda"},
                        {"K", tanda->weeklyKm},
                        {"P", tanda->weeklyKm * kTandaWeeks},
                        {"pace", tanda->paceSPerKm},
                        {"time", tanda->marathonS}};
      tile["time"] = checks::clockTime(tanda->marathonS);
      tile["note"] = withComparison(
          whole(tanda->weeklyKm) + " km/week at " + pace(tanda->paceSPerKm) + "/km, last 8 weeks · ", comparison);
      tile["comparison"] = comparison;
      Json extra = Json::array();
      // The credit line appears only when credit adds at least the minimum of 1 km/week.
      if (tandaCredit && tandaCredit->weeklyKm - tanda->weeklyKm >= kMinCrossKmPerWeek)
        extra.push_back("with cycling credit (+" + whole(tandaCredit->weeklyKm - tanda->weeklyKm) +
                        " km/week): " + checks::clockTime(tandaCredit->marathonS));
      if (tanda->outsideFittedRange)
        extra.push_back("Outside the model's fitted range (2:47–3:36 marathons): less reliable");
      tile["extra"] = std::move(extra);
    } else {
      tile["method"] = {{"id", "tanda"}};
      tile["time"] = "–";
      tile["note"] = "not enough running in 8 weeks";
      tile["comparison"] = nullptr;
      tile["extra"] = Json::array();
    }
    tiles.push_back(std::move(tile));
  }
  {
    Json comparison = goalComparison(speedS, in.goal);
    tiles.push_back({{"id", "speed"},
                     {"label", modelLabel(ModelId::Speed)},
                     {"method", {{"id", "vdot"}}},
                     {"time", checks::clockTime(speedS)},
                     {"note", withComparison("running fitness " + oneDecimal(*vdot) + " (VDOT), last 30 days · ",
                                             comparison)},
                     {"comparison", comparison},
                     {"extra", Json::array()}});
  }
  {
    Json comparison = goalComparison(enduranceS, in.goal);
    // adj is the shaped VDOT as a ratio of the raw one, rounded to three decimals; used holds the
    // unrounded shaped VDOT.
    double adjusted = shapeAdjustedVdot(*vdot, shape.shape, kMarathonM);
    Json extra = Json::array();
    if (creditShapeCounts) extra.push_back("with cycling credit: " + checks::clockTime(creditPredictions[3].adjustedS));
    tiles.push_back({{"id", "endurance"},
                     {"label", modelLabel(ModelId::Endurance)},
                     {"method", {{"id", "shape-adjusted"},
                                 {"vdot", *vdot},
                                 {"adj", numbers::roundToDecimals(adjusted / *vdot, 3)},
                                 {"used", adjusted},
                                 {"time", enduranceS}}},
                     {"time", checks::clockTime(enduranceS)},
                     {"note", withComparison("speed adjusted for marathon readiness " + whole(shape.shape) + " % · ",
                                             comparison)},
                     {"comparison", comparison},
                     {"extra", std::move(extra)}});
  }
  out["models"] = {{"title", "How the estimate is built: three models"},
                   {"notes", std::move(notes)},
                   {"tiles", std::move(tiles)}};

  // Running fitness chart.
  {
    std::string insight = oneDecimal(*vdot) + " now";
    if (needs) insight += " · the goal needs " + oneDecimal(needs->vdot);
    Json trend = Json::array();
    std::optional<long> today = dayNumber(in.today);
    // A trend of 364 days ending today gives up to 53 weekly values. If today does not parse, from
    // falls back to it and the trend stays empty, because to fails to parse too.
    std::string from = today ? isoOfDayNumber(*today - 364) : in.today;
    for (const TrendValue& v : effectiveVdotTrend(points, pointDays, from, in.today)) trend.push_back(toJson(v));
    out["fitness"] = {{"title", "Running fitness"},
                      {"method", {{"id", "effective-vdot"}, {"vdot", *vdot}, {"factor", calibration.factor}}},
                      {"insight", insight},
                      {"subtitle", "VDOT from pace and heart rate of every run (HRmax " + whole(in.maxHr) +
                                       "), 30-day average · calibration " + calibrationText(calibration)},
                      {"trend", std::move(trend)},
                      {"goalLine", needs ? Json{{"vdot", needs->vdot}, {"label", "goal " + oneDecimal(needs->vdot)}}
                                         : Json(nullptr)}};
  }

  // Marathon shape.
  {
    // Names the block start when the window has one, otherwise only the number of weeks used.
    std::string over = window.from ? "this block (since " + displayDate(*window.from) + ", " +
                                         std::to_string(shape.weeksUsed) + " weeks)"
                                   : "the last " + std::to_string(shape.weeksUsed) + " weeks";
    double creditKm = credit.avgWeeklyCrossKm;
    std::string volumeDetail = whole(shape.avgWeeklyRunKm) + " km/week running";
    if (creditKm >= kShownCrossKmPerWeek)
      volumeDetail += " + " + whole(creditKm) + " km cycling-equivalent (≈ 3:1, commutes 6:1)";
    volumeDetail += "; needs " + whole(shape.requiredWeeklyKm) + " · 26-week running average " +
                    whole(longTerm.avgWeeklyRunKm) + " km";
    std::string longDetail = std::to_string(shape.longRuns.size()) +
                             " runs over 13 km in 10 weeks (recent ones count more); target " +
                             whole(shape.requiredLongRunKm) + " km";
    out["shapeChart"] = {
        {"title", "Marathon shape"},
        {"method", {{"id", "marathon-shape"},
                    {"weeklyPct", shape.weeklyPct},
                    {"longPct", shape.longRunPct},
                    {"shape", shape.shape},
                    {"reqWeek", shape.requiredWeeklyKm},
                    {"reqLong", shape.requiredLongRunKm}}},
        {"insight", whole(shape.shape) + " % of what a marathon at VDOT " + oneDecimal(*vdot) + " needs"},
        {"subtitle",
         "Runalyze: weekly volume counts 2/3, long runs 1/3 · 100 % = ready for the marathon · volume over " + over},
        {"meters", Json::array({meter("Weekly volume", shape.weeklyPct, credit.weeklyPct - shape.weeklyPct,
                                      "with cycling", volumeDetail),
                                meter("Long runs", shape.longRunPct, std::nullopt, "", longDetail)})}};
  }

  // Race predictions.
  {
    Json rows = Json::array();
    for (std::size_t i = 0; i < predictions.size(); ++i) {
      Json row = toJson(predictions[i]);
      row["vdotText"] = checks::clockTime(predictions[i].vdotS);
      row["adjustedText"] = checks::clockTime(predictions[i].adjustedS);
      // Each row also carries the credit-adjusted time from the same row of the credit
      // predictions.
      row["creditAdjustedS"] = creditPredictions[i].adjustedS;
      rows.push_back(std::move(row));
    }
    out["predictions"] = {{"columns", Json::array({"", "Speed (VDOT)", "With endurance"})},
                          {"methods", Json::array({nullptr, "vdot", "shape-adjusted"})},
                          {"rows", std::move(rows)}};
  }

  // needs is set only when a goal exists, so dereferencing in.goal here is valid.
  if (needs) {
    out["goalLevel"] = {
        {"label", "Goal level"},
        {"method", {{"id", "goal-needs"},
                    {"goal", in.goal->targetTimeS},
                    {"vdot", needs->vdot},
                    {"km", needs->weeklyKm},
                    {"long", needs->longRunKm}}},
        {"text", ": VDOT " + oneDecimal(needs->vdot) + " (" + checks::clockTime(model::raceTime(needs->vdot, 5000)) +
                     " 5K), " + whole(needs->weeklyKm) + " km/week, long runs ~" + whole(needs->longRunKm) + " km."}};
  } else {
    out["goalLevel"] = nullptr;
  }

  // Attribution is shown when any activity has the source "garmin" or an id with the "garmin:"
  // prefix.
  bool fromGarmin = std::any_of(in.activities.begin(), in.activities.end(), [](const load::Activity& a) {
    return a.source == "garmin" || a.id.starts_with("garmin:");
  });
  out["credit"] = fromGarmin ? Json{{"label", "Activity data"},
                                    {"text", ": Garmin Connect"},
                                    {"tooltip", "Device data provided by Garmin Connect"}}
                             : Json(nullptr);
  return out;
}

}  // namespace tarvolen::marathon
