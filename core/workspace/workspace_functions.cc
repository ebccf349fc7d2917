// Bindings of the workspace: each function reads only what changed, and the
// large replies (the season summary, the weeks) are written from the text the
// workspace keeps per week.
#include "core/workspace/workspace_functions.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/analysis/load/activity_json.h"
#include "core/args/args.h"
#include "core/args/model_args.h"
#include "core/json.h"
#include "core/json_text.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/history/change_label.h"
#include "core/model/history/plan_change.h"
#include "core/model/plan_lookup.h"
#include "core/model/weeks/generate_week.h"
#include "core/records/activity_json.h"
#include "core/records/field_reader.h"
#include "core/records/fitness_test.h"
#include "core/records/health.h"
#include "core/records/plan_json.h"
#include "core/records/week_edits_json.h"
#include "core/share/plan_file_preview_json.h"
#include "core/share/share_args.h"
#include "core/shell/shell_functions.h"
#include "core/workspace/loaded_guard.h"
#include "core/workspace/next_key_session.h"
#include "core/workspace/week_page/week_page_functions.h"
#include "core/workspace/workspace.h"
#include "core/workspace/workspace_analysis_functions.h"
#include "core/workspace/workspace_heart_rate_functions.h"
#include "core/workspace/workspace_plan_checks.h"
#include "core/workspace/workspace_plan_file.h"

namespace tarvolen::core {

namespace {

using calendar::Day;
using workspace::Workspace;

// The most weeks one workspaceWeeks call may ask for: a `count` of 60 is answered, 61 is refused
// before any week is read.
constexpr long long kMaxShownWeeks = 60;
// seasonSummaryFn refuses a range once its whole weeks reach this. Spans of 7279 days (1039 whole
// weeks) pass, yet the inclusive loop still writes 1040 weeks; 7280 days (1040) are refused.
constexpr int kMaxSummaryWeeks = 1040;


// The reply of every setter, so the caller can tell which revision its later reads must match.
Json revisionJson(const Workspace& ws) { return Json{{"revision", ws.revision()}}; }

// A list argument of records; empty when left out.
template <class Parse>
auto optionalList(const Json& args, const char* key, Parse parse)
    -> std::expected<std::vector<typename decltype(parse(Json()))::value_type>, std::string> {
  using T = typename decltype(parse(Json()))::value_type;
  // A key left out gives an empty list without touching the reader. A key that is there is parsed,
  // and any bad item fails the whole argument.
  if (!args.contains(key)) return std::vector<T>{};
  // The reader keeps its failure instead of returning it, so ok() is checked after recordList and
  // the list it gave back is dropped then.
  records::FieldReader r(args);
  std::vector<T> list = r.recordList(key, parse);
  if (!r.ok()) return std::unexpected(r.error());
  return list;
}

// The rows are parsed first and then turned into activities one by one, keeping their order; one
// bad row fails the whole argument.
std::expected<std::vector<load::Activity>, std::string> activitiesArg(const Json& args) {
  auto rows = optionalList(args, "activities", records::activityRowFromJson);
  if (!rows) return std::unexpected(rows.error());
  std::vector<load::Activity> out;
  out.reserve(rows->size());
  for (const records::ActivityRow& row : *rows) out.push_back(load::toActivity(row));
  return out;
}

std::expected<std::vector<records::HealthDay>, std::string> healthDaysArg(const Json& args) {
  return optionalList(args, "healthDays", records::healthDayFromJson);
}

// A list of week records (as list_week_edits answers) or an object of week
// start -> record; empty records are dropped as the store drops them.
std::expected<std::map<std::string, records::WeekEdits>, std::string> weekEditsArg(const Json& args) {
  // Keyed by week start, so two records for the same week leave only the later one.
  std::map<std::string, records::WeekEdits> out;
  const Json& value = arg::valueOf(args, "weekEdits");
  // A null value means no week edits at all; a value of any other kind than list or object is
  // refused.
  if (value.is_null()) return out;
  if (!value.is_array() && !value.is_object()) return std::unexpected("weekEdits must be a list of week records");
  // Counts items only for the error text: a list names the failing item by its position, an object
  // names it by its quoted key.
  std::size_t i = 0;
  for (const auto& item : value.items()) {
    auto edits = edits::readWeekEdits(item.value());
    if (!edits) {
      std::string where = value.is_array() ? std::to_string(i) : "'" + item.key() + "'";
      return std::unexpected("invalid field `weekEdits` item " + where + ": " + edits.error());
    }
    ++i;
    // The record's own weekStart is the key, not the object's key. An empty record is still
    // validated, so a bad one fails the load, but it is not stored.
    if (!records::isEmpty(*edits)) out[edits->weekStart] = std::move(*edits);
  }
  return out;
}

// A set, so repeated ids collapse into one. Any item that is not a text fails the whole list.
std::expected<std::set<std::string>, std::string> findingsArg(const Json& args) {
  std::set<std::string> out;
  const Json& value = arg::valueOf(args, "ignoredFindings");
  if (value.is_null()) return out;
  if (!value.is_array()) return std::unexpected("ignoredFindings must be a list of texts");
  for (const Json& id : value) {
    if (!id.is_string()) return std::unexpected("ignoredFindings must be a list of texts");
    out.insert(id.get<std::string>());
  }
  return out;
}

// Builds a whole Loaded first, returning on the first bad field. The workspace is only replaced at
// the end, so a failed load leaves what it held before.
CallResult loadFn(Workspace& ws, const Json& args) {
  workspace::Loaded data;
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  data.today = *today;
  // Settings are only read when given; otherwise the Loaded's own default stands.
  if (args.contains("settings")) {
    auto settings = settingsArg(args);
    if (!settings) return std::unexpected(settings.error());
    data.settings = std::move(*settings);
  }
  auto plan = arg::record(args, "plan", records::planFromJson);
  if (!plan) return std::unexpected(plan.error());
  data.plan = std::move(*plan);
  auto weeks = weekEditsArg(args);
  if (!weeks) return std::unexpected(weeks.error());
  data.weekEdits = std::move(*weeks);
  auto tests = optionalList(args, "fitnessTests", records::fitnessTestFromJson);
  if (!tests) return std::unexpected(tests.error());
  data.tests = std::move(*tests);
  // A stable sort, so tests sharing a date keep the order they arrived in.
  std::stable_sort(data.tests.begin(), data.tests.end(),
                   [](const records::FitnessTest& a, const records::FitnessTest& b) { return a.date < b.date; });
  auto findings = findingsArg(args);
  if (!findings) return std::unexpected(findings.error());
  data.ignoredFindings = std::move(*findings);
  auto activities = activitiesArg(args);
  if (!activities) return std::unexpected(activities.error());
  data.activities = std::move(*activities);
  auto days = healthDaysArg(args);
  if (!days) return std::unexpected(days.error());
  data.healthDays = std::move(*days);
  // ws.load comes last so that the revision in the reply is the one after loading.
  ws.load(std::move(data));
  return revisionJson(ws);
}

Json undoButtonJson(const Workspace& ws) {
  history::UndoButton b = history::undoButton(ws.history());
  return Json{{"text", b.text}, {"tooltip", b.tooltip}, {"enabled", b.enabled}};
}

// An undo (`withChange`) reports the change it reversed, or null when none was applied. A change
// reports whether it was recorded instead. The host commands and the undo button are sent in both
// cases.
Json outcomeJson(const Workspace& ws, const workspace::ChangeOutcome& outcome, bool withChange) {
  Json commands = Json::array();
  for (const history::HostCommand& c : outcome.commands) commands.push_back(history::toJson(c));
  Json out{{"revision", ws.revision()}};
  if (withChange) {
    out["change"] = outcome.applied ? history::toJson(*outcome.applied) : Json();
  } else {
    out["recorded"] = outcome.recorded;
  }
  out["commands"] = std::move(commands);
  out["undo"] = undoButtonJson(ws);
  return out;
}

// The keys are the ones loadFn reads, with weekEdits as an object of week start to record, which
// weekEditsArg accepts. The activities and the health days are left out.
Json dataJson(const Workspace& ws) {
  const workspace::Loaded& d = ws.data();
  Json settings = Json::object();
  for (const auto& [key, value] : d.settings) settings[key] = value;
  Json weeks = Json::object();
  for (const auto& [week, edits] : d.weekEdits) weeks[week] = records::toJson(edits);
  Json tests = Json::array();
  for (const records::FitnessTest& t : d.tests) tests.push_back(records::toJson(t));
  Json findings = Json::array();
  for (const std::string& id : d.ignoredFindings) findings.push_back(id);
  return Json{{"revision", ws.revision()},        {"today", calendar::toIso(d.today)},
              {"settings", std::move(settings)},  {"plan", records::toJson(d.plan)},
              {"weekEdits", std::move(weeks)},    {"fitnessTests", std::move(tests)},
              {"ignoredFindings", std::move(findings)}};
}

// A context without a gym count is sent with 2 per week.
Json weekContextJson(const model::WeekContext& c) {
  Json tests = Json::array();
  for (const std::string& w : c.testWeeks) tests.push_back(w);
  return Json{{"vdot", c.vdot}, {"model", load::toJson(c.model)}, {"testWeeks", std::move(tests)},
              {"gymPerWeek", c.gymPerWeek.value_or(2)}};
}

// Written as text: the daily series come from the workspace's kept text, and
// the whole reply is kept until the revision moves on.
TextResult trainingContextFn(Workspace& ws) {
  // On failure nothing is written. On success `c` points into the workspace's own kept context.
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  const workspace::TrainingContext& c = **context;
  // The model, test weeks and gym count at the top level are taken from the same `week` object as
  // weekContext, so the two places always agree.
  Json week = weekContextJson(c.week);
  Json fitness{{"vdot", c.fitness.vdot}, {"date", c.fitness.date}, {"source", c.fitness.source},
               {"label", c.fitness.label}};
  JsonText out;
  out.beginObject();
  out.key("revision").integer(static_cast<long long>(ws.revision()));
  out.key("today").text(calendar::toIso(c.today));
  out.key("planEnd").text(calendar::toIso(c.planEnd));
  out.key("fitness").value(fitness);
  out.key("model").value(week["model"]);
  out.key("testWeeks").value(week["testWeeks"]);
  out.key("gymPerWeek").value(week["gymPerWeek"]);
  // raw() puts the workspace's already written text in as it stands, without parsing it into a
  // JSON tree.
  out.key("actualDaily").raw(ws.dailyLoadJson());
  out.key("actualLongestRun").raw(ws.longestRunJson());
  out.key("weekContext").value(week);
  out.key("heartRate").value(workspaceHeartRateFigures(ws));
  out.endObject();
  return out.take();
}

// The summary's first week: the earliest of today's week, the first block's
// start and the first race's week.
Day defaultSummaryStart(const Workspace& ws) {
  // Starts at the week of today and moves earlier for any block start or race that parses. A
  // stored date that does not parse is skipped rather than failing the summary.
  Day from = calendar::weekStartOf(ws.data().today);
  for (const records::Block& b : ws.data().plan.blocks) {
    if (auto start = calendar::parseStoredDate(b.startWeek)) from = std::min(from, calendar::weekStartOf(*start));
  }
  for (const records::Race& r : ws.data().plan.races) {
    if (auto day = calendar::parseStoredDate(r.date)) from = std::min(from, calendar::weekStartOf(*day));
  }
  return from;
}

TextResult seasonSummaryFn(Workspace& ws, const Json& args) {
  // The training context is needed for the plan's end, which is the default `to`; its failure
  // fails the summary.
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  Day from = defaultSummaryStart(ws);
  Day to = (*context)->planEnd;
  if (args.contains("from")) {
    auto d = arg::date(args, "from");
    if (!d) return std::unexpected(d.error());
    from = *d;
  }
  if (args.contains("to")) {
    auto d = arg::date(args, "to");
    if (!d) return std::unexpected(d.error());
    to = *d;
  }
  // Only `from` is snapped to its week start; `to` stays as given, and the loop includes every
  // week starting on or before it.
  from = calendar::weekStartOf(from);
  // A `to` before `from` is not an error: the loop does not run and the reply has an empty weeks
  // list.
  if (to >= from && calendar::daysBetween(from, to) / 7 >= kMaxSummaryWeeks) {
    return std::unexpected("the season may cover at most " + std::to_string(kMaxSummaryWeeks) + " weeks");
  }
  std::string out = "{\"revision\":" + std::to_string(ws.revision()) + ",\"from\":\"" + calendar::toIso(from) +
                    "\",\"to\":\"" + calendar::toIso(to) + "\",\"weeks\":[";
  bool first = true;
  // Each week's kept summary text is joined as it stands. One failing week fails the whole reply
  // rather than leaving a gap.
  for (Day w = from; w <= to; w = calendar::addWeeks(w, 1)) {
    auto week = ws.week(w);
    if (!week) return std::unexpected(week.error());
    if (!first) out += ',';
    out += (*week)->summaryJson;
    first = false;
  }
  out += "]}";
  return out;
}

TextResult weeksFn(Workspace& ws, const Json& args) {
  auto from = arg::date(args, "from");
  if (!from) return std::unexpected(from.error());
  const Json& countValue = arg::valueOf(args, "count");
  auto count = arg::whole(args, "count");
  // A null `count` is refused here whatever arg::whole makes of it, as is a failed read or any
  // value outside 1 to 60.
  if (!count || *count < 1 || *count > kMaxShownWeeks || countValue.is_null()) {
    return std::unexpected("count must be a whole number from 1 to " + std::to_string(kMaxShownWeeks));
  }
  std::string out = "{\"revision\":" + std::to_string(ws.revision()) + ",\"weeks\":[";
  // `from` is snapped to its week start, and the weeks follow one another from there.
  Day start = calendar::weekStartOf(*from);
  for (long long i = 0; i < *count; ++i) {
    // The cast cannot overflow, since `count` was checked to be at most 60.
    Day w = calendar::addWeeks(start, static_cast<int>(i));
    auto sessions = ws.weekSessionsJson(w);
    if (!sessions) return std::unexpected(sessions.error());
    if (i > 0) out += ',';
    // The workspace's kept session text for the week is put in without being parsed.
    out += "{\"weekStart\":\"" + calendar::toIso(w) + "\",\"sessions\":" + **sessions + "}";
  }
  out += "]}";
  return out;
}

Json sessionsJson(const std::vector<model::PlannedSession>& sessions) {
  Json list = Json::array();
  for (const model::PlannedSession& s : sessions) list.push_back(model::toJson(s));
  return list;
}

// The week of the held plan generated without edits; given a `block`, of the
// held plan with that block in place of the one with its id (or added). The
// held block itself answers from the workspace's weeks; another one (a draft in
// the block editor) is generated for the call.
CallResult generatedWeekFn(Workspace& ws, const Json& args) {
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  const Day week = calendar::weekStartOf(*date);
  // Without a block, or with one equal to the held block, the answer is the workspace's kept
  // unedited week. Only a block that differs is generated here.
  if (!arg::valueOf(args, "block").is_null()) {
    auto block = arg::block(args, "block");
    if (!block) return std::unexpected(block.error());
    // A copy, so the held plan is not touched by the draft.
    records::Plan plan = ws.data().plan;
    auto held = std::find_if(plan.blocks.begin(), plan.blocks.end(),
                             [&](const records::Block& b) { return b.id == block->id; });
    const records::Block& drafted = *block;
    // Blocks are compared through their JSON. A draft with the same id and the same fields as the
    // held block falls through to the kept week.
    if (held == plan.blocks.end() || records::toJson(*held) != records::toJson(drafted)) {
      // Read only for a differing draft: its week context supplies what generation needs beyond
      // the plan.
      auto context = ws.trainingContext();
      if (!context) return std::unexpected(context.error());
      if (held == plan.blocks.end()) {
        // A block id the plan does not hold is added as a new block.
        plan.blocks.push_back(drafted);
      } else {
        *held = drafted;
      }
      auto drafts = model::modelPlan(std::move(plan));
      // A plan that fails to model is blamed on the `block` argument, since the held plan is
      // otherwise unchanged.
      if (!drafts) return std::unexpected("invalid field `block`: " + drafts.error());
      // The empty last argument generates the week without any edits, matching the kept unedited
      // weeks.
      auto sessions = model::generateWeek(*drafts, week, (*context)->week, {});
      if (!sessions) return std::unexpected(sessions.error());
      return sessionsJson(*sessions);
    }
  }
  auto sessions = ws.uneditedWeek(week);
  if (!sessions) return std::unexpected(sessions.error());
  return sessionsJson(**sessions);
}

CallResult nextKeySessionFn(Workspace& ws) {
  Day current = calendar::weekStartOf(ws.data().today);
  auto thisWeek = ws.week(current);
  if (!thisWeek) return std::unexpected(thisWeek.error());
  // Kept apart: deriving the next week may not move the current one.
  std::vector<model::PlannedSession> first = (*thisWeek)->sessions;
  auto nextWeek = ws.week(calendar::addWeeks(current, 1));
  if (!nextWeek) return std::unexpected(nextWeek.error());
  // The search covers this week and the next, measured from today. When neither holds a key
  // session, `session` stays null in the reply.
  std::optional<model::PlannedSession> next =
      workspace::nextKeySession({&first, &(*nextWeek)->sessions}, ws.data().today);
  Json session;
  if (next) session = Json{{"date", next->date}, {"title", next->title}, {"id", next->id}};
  return Json{{"revision", ws.revision()}, {"session", std::move(session)}};
}

// The held plan's findings come from the cache; a preview is checked afresh.
CallResult planFindingsFn(Workspace& ws, workspace::PlanFindingsCache& cache, const Json& args) {
  // A missing or null `previewBlocks` answers from the cache for the held plan.
  if (arg::valueOf(args, "previewBlocks").is_null()) return cache.held(ws);
  auto blocks = arg::recordList(args, "previewBlocks", records::blockFromJson);
  if (!blocks) return std::unexpected(blocks.error());
  // A preview is checked afresh on every call and never kept in the cache.
  auto findings = workspace::planFindings(ws, *blocks);
  if (!findings) return std::unexpected(findings.error());
  return workspace::planFindingsJson(ws, *findings);
}

CallResult previewPlanFileFn(Workspace& ws, const Json& args) {
  // Both the file and the new ids must parse before the preview is built; the first failure is
  // returned.
  auto file = share::planFileArg(args);
  if (!file) return std::unexpected(file.error());
  auto ids = share::newIdsArg(args);
  if (!ids) return std::unexpected(ids.error());
  auto preview = workspace::planFilePreview(ws, *file, *ids);
  if (!preview) return std::unexpected(preview.error());
  return share::previewJson(*preview);
}

}  // namespace

void registerWorkspaceFunctions(FunctionTable& table, Workspace& ws) {
  // The only function not wrapped in whenLoaded, since it is the one that loads the workspace.
  table.add("workspaceLoad", [&ws](const Json& args) { return loadFn(ws, args); });

  table.add("workspaceSetToday", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              auto today = arg::date(args, "today");
              if (!today) return std::unexpected(today.error());
              ws.setToday(*today);
              return revisionJson(ws);
            }));
  table.add("workspaceSetSettings", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              auto settings = settingsArg(args);
              if (!settings) return std::unexpected(settings.error());
              ws.setSettings(std::move(*settings));
              return revisionJson(ws);
            }));
  table.add("workspaceSetActivities", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              // Unlike loadFn, the list is required here; an explicit empty list clears the
              // activities.
              if (!args.contains("activities")) return std::unexpected("missing field `activities`");
              auto activities = activitiesArg(args);
              if (!activities) return std::unexpected(activities.error());
              ws.setActivities(std::move(*activities));
              return revisionJson(ws);
            }));
  table.add("workspaceSetHealthDays", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              // Required for the same reason as the activities: leaving the field out is refused,
              // while an empty list clears the days.
              if (!args.contains("healthDays")) return std::unexpected("missing field `healthDays`");
              auto days = healthDaysArg(args);
              if (!days) return std::unexpected(days.error());
              ws.setHealthDays(std::move(*days));
              return revisionJson(ws);
            }));
  table.add("workspaceSetWeekEdits", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              // One week's record per call, read by the same reader that checks each loaded week.
              auto edits = arg::record(args, "edits", edits::readWeekEdits);
              if (!edits) return std::unexpected(edits.error());
              ws.setWeekEdits(std::move(*edits));
              return revisionJson(ws);
            }));
  table.add("workspaceSetFindingIgnored", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              auto id = arg::text(args, "findingId");
              if (!id) return std::unexpected(id.error());
              const Json& ignored = arg::valueOf(args, "ignored");
              // Only a JSON boolean is accepted; 1 or "true" is refused.
              if (!ignored.is_boolean()) return std::unexpected("ignored must be true or false");
              ws.setFindingIgnored(*id, ignored.get<bool>());
              return revisionJson(ws);
            }));
  table.add("workspaceChange", whenLoaded(ws, [&ws](const Json& args) -> CallResult {
              // A bad change is refused before the workspace is asked to apply it.
              auto change = history::planChangeFromJson(arg::valueOf(args, "change"));
              if (!change) return std::unexpected(change.error());
              auto outcome = ws.change(std::move(*change));
              if (!outcome) return std::unexpected(outcome.error());
              return outcomeJson(ws, *outcome, false);
            }));
  table.add("workspaceUndo", whenLoaded(ws, [&ws](const Json&) -> CallResult {
              auto outcome = ws.undo();
              if (!outcome) return std::unexpected(outcome.error());
              return outcomeJson(ws, *outcome, true);
            }));
  table.add("workspaceUndoButton", whenLoaded(ws, [&ws](const Json&) -> CallResult { return undoButtonJson(ws); }));
  table.add("workspaceData", whenLoaded(ws, [&ws](const Json&) -> CallResult { return dataJson(ws); }));
  table.add("workspaceActivities", whenLoaded(ws, [&ws](const Json&) -> CallResult {
              return Json{{"revision", ws.revision()}, {"activities", load::toJson(ws.activityFacts().activities)}};
            }));
  table.addText("seasonSummary", textWhenLoaded(ws, [&ws](const Json& args) { return seasonSummaryFn(ws, args); }));
  table.addText("workspaceWeeks", textWhenLoaded(ws, [&ws](const Json& args) { return weeksFn(ws, args); }));
  table.add("workspaceGeneratedWeek", whenLoaded(ws, [&ws](const Json& args) { return generatedWeekFn(ws, args); }));
  // Held through a shared pointer so that every copy of the lambda shares one kept reply: the
  // revision it was written at and its text.
  auto contextReply = std::make_shared<std::pair<std::uint64_t, std::string>>();
  table.addText("trainingContext", textWhenLoaded(ws, [&ws, contextReply](const Json&) -> TextResult {
                  // Empty text means nothing is kept yet. The reply is rebuilt when the revision
                  // has moved. A failed build returns the error and leaves the old pair as it was.
                  if (contextReply->second.empty() || contextReply->first != ws.revision()) {
                    TextResult made = trainingContextFn(ws);
                    if (!made) return made;
                    *contextReply = {ws.revision(), std::move(*made)};
                  }
                  return contextReply->second;
                }));
  table.addText("weeklyActuals", textWhenLoaded(ws, [&ws](const Json&) -> TextResult {
                  // The workspace's kept text of the weekly actuals is wrapped with the revision
                  // without being parsed.
                  return "{\"revision\":" + std::to_string(ws.revision()) + ",\"weeks\":" + ws.weeklyActualsJson() + "}";
                }));
  table.add("nextKeySession", whenLoaded(ws, [&ws](const Json&) { return nextKeySessionFn(ws); }));
  registerWorkspaceHeartRateFunctions(table, ws);
  registerWeekPageFunctions(table, ws);
  registerWorkspaceAnalysisFunctions(table, ws);
  // Shared in the same way as contextReply, so the held plan's findings stay kept across calls.
  auto findingsCache = std::make_shared<workspace::PlanFindingsCache>();
  table.add("workspacePlanFindings", whenLoaded(ws, [&ws, findingsCache](const Json& args) {
              return planFindingsFn(ws, *findingsCache, args);
            }));
  table.add("workspacePreviewPlanFile", whenLoaded(ws, [&ws](const Json& args) { return previewPlanFileFn(ws, args); }));
}

}  // namespace tarvolen::core
