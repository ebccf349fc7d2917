/*
 * Registers the fitness calls in the dispatcher's function table: each handler reads its named
 * arguments from a JSON object, returns the first argument error as the unexpected text, calls
 * into the fitness code and returns its result as JSON. Several handlers share one step that reads
 * tests, reference result and races. The two goal calls share one template and differ only in the
 * chooser they pass. An absent goal or chart is returned as JSON null, not as an error.
 */
#include "core/analysis/fitness/fitness_functions.h"

#include "core/analysis/fitness/fitness_json.h"
#include "core/analysis/fitness/paces_card.h"
#include "core/analysis/fitness/paces_insight.h"
#include "core/args/model_args.h"
#include "core/model/weeks/test_weeks.h"
#include "core/args/reader.h"
#include "core/records/field_writer.h"
#include "core/records/fitness_test.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {


// Any value that is not a text rejects the whole object with the same message as a non-object.
std::expected<fitness::Settings, std::string> settingsArg(const Json& args) {
  const Json& value = arg::valueOf(args, "settings");
  if (!value.is_object()) return std::unexpected("settings must be an object of texts");
  fitness::Settings settings;
  for (const auto& [key, v] : value.items()) {
    if (!v.is_string()) return std::unexpected("settings must be an object of texts");
    settings.emplace(key, v.get<std::string>());
  }
  return settings;
}

// Tests, reference result and races: the inputs of every fitness point.
struct PointInputs {
  std::vector<records::FitnessTest> tests;
  fitness::ReferenceResult reference;
  std::vector<records::Race> races;
};

// All three fields are read before r.ok() is checked, and the reference is dereferenced only after
// that check passes.
std::expected<PointInputs, std::string> pointInputs(const Json& args) {
  arg::Reader r(args);
  PointInputs in;
  in.tests = r.recordList("tests", records::fitnessTestFromJson);
  std::optional<fitness::ReferenceResult> reference = r.record("reference", fitness::referenceResultFromJson);
  in.races = r.recordList("races", records::raceFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  in.reference = std::move(*reference);
  return in;
}

// The plan's races as stored records and its goals, for the goal choices.
template <class Choose>
CallResult goalOf(const Json& args, Choose choose) {
  // The chooser gets the plan's races as a vector of stored records, the plan's goals and today as
  // an ISO text.
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  std::vector<records::Race> races(plan->races.begin(), plan->races.end());
  std::optional<fitness::GoalTarget> goal = choose(races, plan->goals, calendar::toIso(*today));
  // No target for today is a valid answer, so it becomes null rather than an error.
  return goal ? fitness::toJson(*goal) : Json(nullptr);
}

CallResult referenceResultFn(const Json& args) {
  auto settings = settingsArg(args);
  if (!settings) return std::unexpected(settings.error());
  return fitness::toJson(fitness::referenceResult(*settings));
}

CallResult fitnessPointsFn(const Json& args) {
  auto in = pointInputs(args);
  if (!in) return std::unexpected(in.error());
  Json out = Json::array();
  // fitnessPoints returns the points sorted by date, and each one is written with the same keys
  // that toJson gives a point.
  for (const fitness::FitnessPoint& p : fitness::fitnessPoints(in->tests, in->reference, in->races))
    out.push_back(fitness::toJson(p));
  return out;
}

CallResult currentFitnessFn(const Json& args) {
  auto in = pointInputs(args);
  if (!in) return std::unexpected(in.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  return fitness::toJson(fitness::currentFitness(in->tests, in->reference, calendar::toIso(*today), in->races));
}

CallResult pacesInsightFn(const Json& args) {
  auto in = pointInputs(args);
  if (!in) return std::unexpected(in.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  // The insight compares the reference result with the point that is current today, so the current
  // point has to be chosen first.
  fitness::CurrentFitness current = fitness::currentFitness(in->tests, in->reference, calendar::toIso(*today), in->races);
  fitness::PacesInsight insight = fitness::pacesInsight(in->reference, current);
  return Json{{"warning", records::nullable(insight.warning)}, {"insight", insight.insight}};
}

CallResult pacesCardFn(const Json& args) {
  auto in = pointInputs(args);
  if (!in) return std::unexpected(in.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  std::string todayIso = calendar::toIso(*today);
  // Points are built once and given to currentOf, so pointCount and the current point come from
  // the same list instead of being rebuilt by currentFitness.
  std::vector<fitness::FitnessPoint> points = fitness::fitnessPoints(in->tests, in->reference, in->races);
  fitness::CurrentFitness current = fitness::currentOf(points, todayIso);
  std::vector<records::Race> planRaces(plan->races.begin(), plan->races.end());
  std::vector<calendar::Day> testWeeks = model::scheduleTestWeeks(*plan, in->tests, *today);
  // current is a local, so the pointer stays valid only during this call.
  return fitness::pacesCard({.tests = in->tests,
                             .races = in->races,
                             .current = &current,
                             .pointCount = static_cast<int>(points.size()),
                             .marathonGoal = fitness::marathonGoal(planRaces, plan->goals, todayIso),
                             .testWeeks = testWeeks,
                             .today = *today});
}

CallResult goalNeedsFn(const Json& args) {
  auto time = arg::positive(args, "targetTimeS");
  if (!time) return std::unexpected(time.error());
  // The marathon distance is used only when distanceM is null; any other value goes through
  // arg::positive, and its error is returned.
  double distance = fitness::kMarathonDistanceM;
  if (!arg::valueOf(args, "distanceM").is_null()) {
    auto d = arg::positive(args, "distanceM");
    if (!d) return std::unexpected(d.error());
    distance = *d;
  }
  return fitness::toJson(fitness::goalNeeds(*time, distance));
}

CallResult fitnessTestEntryFn(const Json& args) {
  arg::Reader r(args);
  fitness::TestEntryInput in;
  // A missing date or notes becomes an empty text, while the numbers stay optional for
  // checkTestEntry to judge.
  in.date = r.optionalText("date").value_or("");
  in.distanceKm = r.optionalNumber("distanceKm");
  in.minutes = r.optionalNumber("minutes");
  in.avgHr = r.optionalNumber("avgHr");
  in.notes = r.optionalText("notes").value_or("");
  if (!r.ok()) return std::unexpected(r.error());
  return fitness::toJson(fitness::checkTestEntry(in));
}

CallResult resultPromptsFn(const Json& args) {
  arg::Reader r(args);
  std::vector<records::Race> races = r.recordList("races", records::raceFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  Json out = Json::array();
  // Each prompt is written as its own object, in the order resultPrompts gives them.
  for (const fitness::ResultPrompt& p : fitness::resultPrompts(races, *today)) out.push_back(fitness::toJson(p));
  return out;
}

CallResult raceResultEntryFn(const Json& args) {
  arg::Reader r(args);
  std::string text = r.text("text");
  std::optional<double> distance = r.optionalNumber("distanceM");
  if (!r.ok()) return std::unexpected(r.error());
  // Both fields of the entry are written as null when they are absent.
  fitness::ResultEntry entry = fitness::readResultEntry(text, distance);
  return Json{{"timeS", records::nullable(entry.timeS)}, {"vdotText", records::nullable(entry.vdotText)}};
}

CallResult marathonChartFn(const Json& args) {
  arg::Reader r(args);
  std::vector<fitness::FitnessPoint> points = r.recordList("points", fitness::fitnessPointFromJson);
  std::optional<fitness::GoalTarget> goal = r.optionalRecord("goal", fitness::goalTargetFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  // The goal is optional; a missing chart is returned as null.
  std::optional<fitness::MarathonChart> chart = fitness::marathonChart(points, goal);
  return chart ? fitness::toJson(*chart) : Json(nullptr);
}

}  // namespace

void registerFitnessFunctions(FunctionTable& table) {
  table.add("referenceResult", referenceResultFn);
  table.add("fitnessPoints", fitnessPointsFn);
  table.add("currentFitness", currentFitnessFn);
  table.add("pacesInsight", pacesInsightFn);
  table.add("pacesCard", pacesCardFn);
  // The lambdas adapt goalOf to the table's one-argument signature, binding the chooser.
  table.add("currentGoal", [](const Json& args) { return goalOf(args, fitness::currentGoal); });
  table.add("marathonGoal", [](const Json& args) { return goalOf(args, fitness::marathonGoal); });
  table.add("goalNeeds", goalNeedsFn);
  table.add("fitnessTestEntry", fitnessTestEntryFn);
  table.add("resultPrompts", resultPromptsFn);
  table.add("raceResultEntry", raceResultEntryFn);
  table.add("marathonChart", marathonChartFn);
}

}  // namespace tarvolen::core
