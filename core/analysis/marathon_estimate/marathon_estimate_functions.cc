/*
 * Each handler reads its arguments from a JSON object, calls one marathon-estimate function and
 * turns the result into JSON, and registerMarathonEstimateFunctions adds every handler to a
 * FunctionTable under its public name. Lists and records are read first through arg::Reader, which
 * keeps reading after a failure so that r.ok() and r.error() are checked once after all those
 * reads. Scalar arguments are then checked one at a time with an early return, so the first
 * failing check supplies the error message. A function that yields no result gives JSON null
 * rather than an error.
 */
#include "core/analysis/marathon_estimate/marathon_estimate_functions.h"

#include "core/analysis/fitness/fitness_json.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/marathon_estimate/estimate_card.h"
#include "core/analysis/marathon_estimate/marathon_estimate_json.h"
#include "core/analysis/marathon_estimate/ride_equivalent.h"
#include "core/args/args.h"
#include "core/args/reader.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::marathon;

// The maximum heart rate must pass arg::positive, and its error string is passed back unchanged.
std::expected<double, std::string> maxHrArg(const Json& args) { return arg::positive(args, "maxHr"); }

// The date is read with arg::date and rewritten with calendar::toIso, so the called functions
// receive the ISO form and never the raw argument text.
std::expected<std::string, std::string> dateArg(const Json& args, std::string_view key) {
  auto day = arg::date(args, key);
  if (!day) return std::unexpected(day.error());
  return calendar::toIso(*day);
}

// A whole number of days or weeks above 0, or nullopt when absent or null.
std::expected<std::optional<int>, std::string> optionalCount(const Json& args, std::string_view key) {
  // A missing or null key gives an empty optional rather than an error, so each caller can fall
  // back to its own default.
  if (arg::valueOf(args, key).is_null()) return std::optional<int>();
  auto n = arg::whole(args, key);
  // A failed read, a count below 1 and a count above 100000 all give the same message, and the
  // upper cap keeps the value within int before the cast.
  if (!n || *n < 1 || *n > 100000) return std::unexpected(std::string(key) + " must be a whole number above 0");
  return std::optional<int>(static_cast<int>(*n));
}

// An absent optional becomes JSON null, so callers can tell "no value" apart from an error.
Json orNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// Takes one activity record plus maxHr, and returns null when rawVdotFromHr finds no VDOT for it.
CallResult rawVdotFromHrFn(const Json& args) {
  auto activity = arg::record(args, "activity", load::activityFromJson);
  if (!activity) return std::unexpected(activity.error());
  auto maxHr = maxHrArg(args);
  if (!maxHr) return std::unexpected(maxHr.error());
  return orNull(rawVdotFromHr(*activity, *maxHr));
}

CallResult calibrateFn(const Json& args) {
  arg::Reader r(args);
  auto activities = r.recordList("activities", load::activityFromJson);
  auto tests = r.recordList("tests", records::fitnessTestFromJson);
  auto races = r.recordList("races", records::raceFromJson);
  auto reference = r.record("reference", fitness::referenceResultFromJson);
  std::optional<double> manual = r.optionalNumber("manualFactor");
  // The reference record is dereferenced below only after r.ok() has confirmed that every Reader
  // read succeeded, and manualFactor may be absent.
  if (!r.ok()) return std::unexpected(r.error());
  auto maxHr = maxHrArg(args);
  if (!maxHr) return std::unexpected(maxHr.error());
  return toJson(calibrate(activities, tests, races, *maxHr, manual, *reference));
}

// The factor must be positive, and the points are written in the order effectiveVdotPoints returns
// them.
CallResult effectiveVdotPointsFn(const Json& args) {
  arg::Reader r(args);
  auto activities = r.recordList("activities", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto maxHr = maxHrArg(args);
  if (!maxHr) return std::unexpected(maxHr.error());
  auto factor = arg::positive(args, "factor");
  if (!factor) return std::unexpected(factor.error());
  Json out = Json::array();
  for (const EffectiveVdotPoint& p : effectiveVdotPoints(activities, *maxHr, *factor)) out.push_back(toJson(p));
  return out;
}

CallResult effectiveVdotAtFn(const Json& args) {
  arg::Reader r(args);
  auto points = r.recordList("points", effectiveVdotPointFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto date = dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  auto window = optionalCount(args, "windowDays");
  if (!window) return std::unexpected(window.error());
  // A null or absent windowDays falls back to kEffectiveWindowDays.
  return orNull(effectiveVdotAt(points, *date, window->value_or(kEffectiveWindowDays)));
}

CallResult effectiveVdotTrendFn(const Json& args) {
  arg::Reader r(args);
  auto points = r.recordList("points", effectiveVdotPointFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto from = dateArg(args, "from");
  if (!from) return std::unexpected(from.error());
  auto to = dateArg(args, "to");
  if (!to) return std::unexpected(to.error());
  Json out = Json::array();
  for (const TrendValue& v : effectiveVdotTrend(points, *from, *to)) out.push_back(toJson(v));
  return out;
}

CallResult rideEquivalentKmFn(const Json& args) {
  auto activity = arg::record(args, "activity", load::activityFromJson);
  if (!activity) return std::unexpected(activity.error());
  // rideEquivalentKm returns a plain double, which becomes the JSON number directly.
  return rideEquivalentKm(*activity);
}

CallResult blockWindowFn(const Json& args) {
  arg::Reader r(args);
  auto blocks = r.recordList("blocks", records::blockFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto date = dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  return toJson(blockWindow(blocks, *date));
}

// Unlike racePredictions, vdot here only has to be a number. firstRun is parsed only when present
// and not null, and an empty windowDays lets marathonShape derive the window from the first run,
// or use 182 days without one.
CallResult marathonShapeFn(const Json& args) {
  arg::Reader r(args);
  auto activities = r.recordList("activities", load::activityFromJson);
  double vdot = r.number("vdot");
  std::optional<bool> cross = r.optionalBoolean("crossTraining");
  if (!r.ok()) return std::unexpected(r.error());
  auto date = dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  std::optional<std::string> firstRun;
  if (!arg::valueOf(args, "firstRun").is_null()) {
    auto first = dateArg(args, "firstRun");
    if (!first) return std::unexpected(first.error());
    firstRun = *first;
  }
  auto window = optionalCount(args, "windowDays");
  if (!window) return std::unexpected(window.error());
  // The braces build ShapeOptions as {windowDays, crossTraining}, with cross training off unless
  // it is asked for.
  return toJson(marathonShape(activities, *date, vdot, firstRun, {*window, cross.value_or(false)}));
}

CallResult shapeAdjustedVdotFn(const Json& args) {
  arg::Reader r(args);
  double vdot = r.number("vdot");
  double shape = r.number("shape");
  if (!r.ok()) return std::unexpected(r.error());
  auto distance = arg::positive(args, "distanceM");
  if (!distance) return std::unexpected(distance.error());
  // Only distanceM must be positive, and shape may be any number, negatives included.
  return shapeAdjustedVdot(vdot, shape, *distance);
}

// vdot must be positive, but shape only has to be a number. The result is always four rows: 5K,
// 10K, Half and Marathon.
CallResult racePredictionsFn(const Json& args) {
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  auto shape = arg::number(args, "shape");
  if (!shape) return std::unexpected(shape.error());
  Json out = Json::array();
  for (const RacePrediction& p : racePredictions(*vdot, *shape)) out.push_back(toJson(p));
  return out;
}

CallResult tandaPredictionFn(const Json& args) {
  arg::Reader r(args);
  auto activities = r.recordList("activities", load::activityFromJson);
  std::optional<bool> cross = r.optionalBoolean("crossTraining");
  if (!r.ok()) return std::unexpected(r.error());
  auto date = dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  // When weeks is absent or null it falls back to kTandaWeeks, which is 8. The result is null when
  // tandaPrediction gives none, for example with under 20 km of qualifying runs in the window.
  auto weeks = optionalCount(args, "weeks");
  if (!weeks) return std::unexpected(weeks.error());
  std::optional<TandaPrediction> p =
      tandaPrediction(activities, *date, weeks->value_or(kTandaWeeks), cross.value_or(false));
  return p ? toJson(*p) : Json(nullptr);
}

CallResult marathonEstimateFn(const Json& args) {
  arg::Reader r(args);
  std::optional<double> volume = r.optionalNumber("volumeS");
  std::optional<double> speed = r.optionalNumber("speedS");
  std::optional<double> endurance = r.optionalNumber("enduranceS");
  if (!r.ok()) return std::unexpected(r.error());
  // Each of the three times is optional, and marathonEstimate decides whether a combination is
  // enough to give an estimate.
  std::optional<MarathonEstimate> e = marathonEstimate(volume, speed, endurance);
  return e ? toJson(*e) : Json(nullptr);
}

// headS, ceilingS and cautiousS are required and positive. goalS is optional, and distanceM
// defaults to kMarathonM (42195 m).
CallResult racePaceFn(const Json& args) {
  auto head = arg::positive(args, "headS");
  if (!head) return std::unexpected(head.error());
  auto ceiling = arg::positive(args, "ceilingS");
  if (!ceiling) return std::unexpected(ceiling.error());
  auto cautious = arg::positive(args, "cautiousS");
  if (!cautious) return std::unexpected(cautious.error());
  std::optional<double> goal;
  if (!arg::valueOf(args, "goalS").is_null()) {
    auto g = arg::positive(args, "goalS");
    if (!g) return std::unexpected(g.error());
    goal = *g;
  }
  double distance = kMarathonM;
  if (!arg::valueOf(args, "distanceM").is_null()) {
    auto d = arg::positive(args, "distanceM");
    // The distance must first be positive and then strictly above 5000 m: a value of 5000 is
    // rejected, while 5000.1 is accepted.
    if (!d) return std::unexpected(d.error());
    // The plan runs the first 5 km apart from the rest.
    if (*d <= 5000) return std::unexpected("distanceM must be above 5000");
    distance = *d;
  }
  return toJson(racePace(*head, *ceiling, *cautious, goal, distance));
}

CallResult marathonEstimateCardFn(const Json& args) {
  arg::Reader r(args);
  auto activities = r.recordList("activities", load::activityFromJson);
  auto tests = r.recordList("tests", records::fitnessTestFromJson);
  auto races = r.recordList("races", records::raceFromJson);
  auto blocks = r.recordList("blocks", records::blockFromJson);
  auto reference = r.record("reference", fitness::referenceResultFromJson);
  auto goal = r.optionalRecord("goal", fitness::goalTargetFromJson);
  std::optional<double> shapeFactor = r.optionalNumber("shapeFactor");
  if (!r.ok()) return std::unexpected(r.error());
  auto maxHr = maxHrArg(args);
  if (!maxHr) return std::unexpected(maxHr.error());
  auto today = dateArg(args, "today");
  if (!today) return std::unexpected(today.error());
  // The goal is checked only after all other arguments, so a bad date or maxHr is reported ahead
  // of an invalid goal.
  if (goal && !(goal->targetTimeS > 0 && goal->distanceM > 0))
    return std::unexpected("invalid field `goal`: needs a target time and a distance above 0");
  // An empty activityDays makes the card read each activity's day number from the activities
  // themselves.
  return marathonEstimateCard({.activities = activities,
                               .activityDays = {},
                               .tests = tests,
                               .races = races,
                               .reference = *reference,
                               .blocks = blocks,
                               .maxHr = *maxHr,
                               .shapeFactor = shapeFactor,
                               .goal = goal,
                               .today = *today});
}

}  // namespace

// Each key is the public name a caller uses to reach the handler, and it matches the name of the
// marathon function that handler wraps.
void registerMarathonEstimateFunctions(FunctionTable& table) {
  table.add("rawVdotFromHr", rawVdotFromHrFn);
  table.add("calibrate", calibrateFn);
  table.add("effectiveVdotPoints", effectiveVdotPointsFn);
  table.add("effectiveVdotAt", effectiveVdotAtFn);
  table.add("effectiveVdotTrend", effectiveVdotTrendFn);
  table.add("rideEquivalentKm", rideEquivalentKmFn);
  table.add("blockWindow", blockWindowFn);
  table.add("marathonShape", marathonShapeFn);
  table.add("shapeAdjustedVdot", shapeAdjustedVdotFn);
  table.add("racePredictions", racePredictionsFn);
  table.add("tandaPrediction", tandaPredictionFn);
  table.add("marathonEstimate", marathonEstimateFn);
  table.add("racePace", racePaceFn);
  table.add("marathonEstimateCard", marathonEstimateCardFn);
}

}  // namespace tarvolen::core
