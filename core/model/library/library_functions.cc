// The plan library behind the dispatcher: read the arguments, call the
// builder, write blocks, the change and the panel texts.
#include "core/model/library/library_functions.h"

#include "core/args/args.h"
#include "core/model/history/plan_change.h"
#include "core/model/library/fit_plan.h"
#include "core/model/library/library_panel.h"
#include "core/model/library/recipes.h"
#include "core/model/library/suggest_peak.h"
#include "core/args/model_args.h"
#include "core/model/number_json.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::model;
using library::BuildRequest;

// A key set to null counts as absent.
bool given(const Json& args, std::string_view key) {
  auto it = args.find(key);
  return it != args.end() && !it->is_null();
}

// Absent gives an empty optional, a parse failure passes optionalNumber's error through, and a
// negative value is rejected.
std::expected<std::optional<double>, std::string> optionalNonNegative(const Json& args, std::string_view key) {
  auto v = tarvolen::arg::optionalNumber(args, key);
  if (!v) return std::unexpected(v.error());
  if (*v && **v < 0) return std::unexpected(std::string(key) + " must be a number \u2265 0");
  return *v;
}

std::expected<std::optional<calendar::Day>, std::string> optionalDate(const Json& args, std::string_view key) {
  // Absent or null skips date parsing and yields an empty optional.
  if (!given(args, key)) return std::nullopt;
  auto d = tarvolen::arg::date(args, key);
  if (!d) return std::unexpected(d.error());
  return *d;
}

// The build inputs shared by buildPlan, fitPlan and libraryPanel. A missing or
// 0 peak goes back to the suggested one.
std::expected<BuildRequest, std::string> requestArg(const Json& args) {
  BuildRequest r;
  auto distance = tarvolen::arg::distance(args, "distance");
  if (!distance) return std::unexpected(distance.error());
  r.distance = *distance;
  auto current = optionalNonNegative(args, "currentKm");
  if (!current) return std::unexpected(current.error());
  r.currentKm = *current;
  // The goal time is only passed to suggestPeak below and is not stored in the request.
  auto goal = optionalNonNegative(args, "goalTimeS");
  if (!goal) return std::unexpected(goal.error());
  auto weeks = tarvolen::arg::optionalNumber(args, "weeks");
  if (!weeks) return std::unexpected(weeks.error());
  // The week count is not range-checked here: buildPlan rounds and clamps it and warns.
  r.weeks = weeks->value_or(library::defaultPlanWeeks(r.distance));
  auto peak = optionalNonNegative(args, "peakKm");
  if (!peak) return std::unexpected(peak.error());
  // A negative peak was already rejected, so only an absent peak or 0 falls back to the peak
  // suggested from distance, current km and goal time.
  r.peakKm = *peak && **peak > 0 ? **peak : library::suggestPeak(r.distance, r.currentKm, *goal).km;
  auto race = optionalDate(args, "raceDate");
  if (!race) return std::unexpected(race.error());
  auto start = optionalDate(args, "startWeek");
  if (!start) return std::unexpected(start.error());
  // Checked here so callers get this message before any building.
  if (!*race && !*start) return std::unexpected("raceDate or startWeek is required");
  r.raceDate = *race;
  // With both given, startWeek is dropped, so libraryPanelFn can treat raceDate alone as fitting
  // to a race.
  if (!*race) r.startWeek = *start;
  if (given(args, "emphasis")) {
    auto key = tarvolen::arg::text(args, "emphasis");
    if (!key) return std::unexpected(key.error());
    r.emphasis = parseEmphasis(*key);
    // parseEmphasis gives an empty optional for a key it doesn't know.
    if (!r.emphasis) return std::unexpected("unknown emphasis '" + *key + "'");
  }
  if (given(args, "runsPerWeek")) {
    auto runs = tarvolen::arg::index(args, "runsPerWeek");
    // A value that fails to parse and one outside 3–7 get the same message.
    if (!runs || *runs < 3 || *runs > 7) return std::unexpected("runsPerWeek must be a whole number from 3 to 7");
    r.runsPerWeek = *runs;
  }
  // The page's clock in milliseconds (about 1.8 x 10^12 today).
  auto now = tarvolen::arg::u64(args, "nowMs");
  if (!now) return std::unexpected(now.error());
  r.nowMs = *now;
  return r;
}

Json blocksJson(const std::vector<ModelBlock>& blocks) {
  Json out = Json::array();
  // Each block goes through records::toJson, the same writer used for the change lists.
  for (const ModelBlock& b : blocks) out.push_back(records::toJson(b));
  return out;
}

Json builtJson(const library::BuiltPlan& p) {
  Json warnings = Json::array();
  for (const std::string& w : p.warnings) warnings.push_back(w);
  // lastWeek is not written; the plan's span shows through startWeek and weeks.
  return Json{{"blocks", blocksJson(p.blocks)},  {"weeks", p.weeks},
              {"peakKm", numberJson(p.peakKm)},  {"level", p.level},
              {"levelName", p.levelName},        {"startWeek", calendar::toIso(p.startWeek)},
              {"warnings", std::move(warnings)}};
}

CallResult currentVolumeFn(const Json& args) {
  auto today = tarvolen::arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  auto actual = tarvolen::arg::numberMap(args, "actualKm");
  if (!actual) return std::unexpected(actual.error());
  std::optional<double> km = library::currentVolume(*actual, *today);
  // Null when currentVolume finds no volume.
  return km ? numberJson(*km) : Json(nullptr);
}

CallResult suggestPeakFn(const Json& args) {
  auto distance = tarvolen::arg::distance(args, "distance");
  if (!distance) return std::unexpected(distance.error());
  auto current = optionalNonNegative(args, "currentKm");
  if (!current) return std::unexpected(current.error());
  auto goal = optionalNonNegative(args, "goalTimeS");
  if (!goal) return std::unexpected(goal.error());
  library::PeakSuggestion s = library::suggestPeak(*distance, *current, *goal);
  // The hint depends on both the suggestion and the current km given.
  return Json{{"km", numberJson(s.km)}, {"reason", s.reason}, {"hint", library::peakHint(s, *current)}};
}

CallResult buildPlanFn(const Json& args) {
  auto request = requestArg(args);
  if (!request) return std::unexpected(request.error());
  std::optional<library::BuiltPlan> built = library::buildPlan(*request);
  // Same message as requestArg's own check, since buildPlan fails only without both dates.
  if (!built) return std::unexpected("raceDate or startWeek is required");
  return builtJson(*built);
}

// Bundles the parsed plan, request and fit result, so fitPlanFn and libraryPanelFn share one
// parse-and-fit path.
struct FitArgs {
  ModelPlan plan;
  BuildRequest request;
  library::FittedPlan fit;
};

std::expected<FitArgs, std::string> fitArgs(const Json& args) {
  auto plan = tarvolen::arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto request = requestArg(args);
  if (!request) return std::unexpected(request.error());
  // addRecovery defaults to true. A non-null value that is not a boolean is rejected rather than
  // converted.
  bool addRecovery = true;
  if (given(args, "addRecovery")) {
    if (!args["addRecovery"].is_boolean()) return std::unexpected("addRecovery must be true or false");
    addRecovery = args["addRecovery"].get<bool>();
  }
  std::optional<library::FittedPlan> fit = library::fitPlan(*plan, *request, addRecovery);
  if (!fit) return std::unexpected("raceDate or startWeek is required");
  return FitArgs{std::move(*plan), *request, std::move(*fit)};
}

CallResult fitPlanFn(const Json& args) {
  auto in = fitArgs(args);
  if (!in) return std::unexpected(in.error());
  const library::FittedPlan& fit = in->fit;
  Json out = builtJson(fit.built);
  out["added"] = blocksJson(fit.added);
  out["removed"] = blocksJson(fit.removed);
  Json trimmed = Json::array();
  for (const library::TrimmedBlock& t : fit.trimmed)
    trimmed.push_back(Json{{"old", records::toJson(t.old)}, {"pieces", blocksJson(t.pieces)}});
  out["trimmed"] = std::move(trimmed);
  // The whole fit becomes one "blocks" change with the "apply …" label, so a single undo removes
  // every added, removed and trimmed block together.
  history::PlanChange change;
  change.kind = history::ChangeKind::Blocks;
  change.before = blocksJson(fit.before);
  change.after = blocksJson(fit.after);
  change.label = fit.label;
  out["change"] = history::toJson(change);
  // The preview is built from the same before and after lists as the change, so it shows exactly
  // what applying it gives.
  out["preview"] = blocksJson(library::previewBlocks(in->plan, fit.before, fit.after));
  return out;
}

CallResult previewChangeFn(const Json& args) {
  auto plan = tarvolen::arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto it = args.find("change");
  // Rebuilds a preview from a change object sent back by the caller, such as one returned by
  // fitPlanFn.
  if (it == args.end() || !it->is_object()) return std::unexpected("change must be an object with before and after");
  auto before = tarvolen::arg::recordList(*it, "before", tarvolen::arg::modelBlock);
  // Each block in before and after is read with arg::modelBlock; errors are prefixed so they point
  // at the change.
  if (!before) return std::unexpected("invalid change: " + before.error());
  auto after = tarvolen::arg::recordList(*it, "after", tarvolen::arg::modelBlock);
  if (!after) return std::unexpected("invalid change: " + after.error());
  return blocksJson(library::previewBlocks(*plan, *before, *after));
}

CallResult libraryPanelFn(const Json& args) {
  auto in = fitArgs(args);
  if (!in) return std::unexpected(in.error());
  auto today = tarvolen::arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  // requestArg keeps raceDate only when one was given, so this tells a race-fitted plan from a
  // start-week one.
  bool fitToRace = in->request.raceDate.has_value();
  library::PanelTexts t = library::panelTexts(in->fit, in->request.emphasis, fitToRace, *today);
  Json lines = Json::array();
  for (const std::string& l : t.blockLines) lines.push_back(l);
  Json warnings = Json::array();
  for (const std::string& w : t.warnings) warnings.push_back(w);
  Json out{{"planLabel", t.planLabel},
           {"blockLines", std::move(lines)},
           {"levelLine", t.levelLine},
           {"changeText", t.changeText ? Json(*t.changeText) : Json(nullptr)},
           {"warnings", std::move(warnings)},
           {"canApply", t.canApply},
           {"banner", t.banner}};
  Json strip = Json::array();
  // The strip shows only the added blocks, not the trimmed pieces around them.
  for (const library::StripWeek& w : library::previewStrip(in->fit.added))
    strip.push_back(Json{{"weekStart", calendar::toIso(w.weekStart)}, {"km", numberJson(w.km)}, {"kind", w.kind}});
  out["strip"] = std::move(strip);
  // keySessions is written only when a context is given, and is null when no titles come back.
  if (given(args, "context")) {
    auto context = tarvolen::arg::record(args, "context", weekContextFromJson);
    if (!context) return std::unexpected(context.error());
    auto titles = library::keySessionsAtPeak(in->fit.added, *context);
    if (!titles) return std::unexpected(titles.error());
    std::string text;
    // Titles are joined with " · " without a leading separator.
    for (const std::string& title : *titles) text += (text.empty() ? "" : " \u00b7 ") + title;
    out["keySessions"] = titles->empty() ? Json(nullptr) : Json("Key sessions at the peak: " + text);
  }
  return out;
}

CallResult libraryRacesFn(const Json& args) {
  auto plan = tarvolen::arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto today = tarvolen::arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  library::RaceChoices choices = library::raceChoices(*plan, *today);
  Json races = Json::array();
  for (const library::RaceChoice& c : choices.races) {
    Json row{{"raceId", c.race->id}, {"name", c.race->name}, {"date", c.race->date},
             {"distance", c.distance ? Json(std::string(distanceClassKey(*c.distance))) : Json(nullptr)}};
    // weeks is added only for races whose distance class is known.
    if (c.distance) row["weeks"] = library::defaultPlanWeeks(*c.distance);
    races.push_back(std::move(row));
  }
  return Json{{"races", std::move(races)},
              {"defaultRaceId", choices.defaultIndex ? Json(choices.races[*choices.defaultIndex].race->id) : Json(nullptr)}};
}

}  // namespace

// The names registered here are the function names callers use to reach these handlers.
void registerLibraryFunctions(FunctionTable& table) {
  table.add("currentVolume", currentVolumeFn);
  table.add("suggestPeak", suggestPeakFn);
  table.add("buildPlan", buildPlanFn);
  table.add("fitPlan", fitPlanFn);
  table.add("previewChange", previewChangeFn);
  table.add("libraryPanel", libraryPanelFn);
  table.add("libraryRaces", libraryRacesFn);
}

}  // namespace tarvolen::core
