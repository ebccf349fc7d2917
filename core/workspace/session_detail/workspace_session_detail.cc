/*
 * Builds the week view's session panel, week checks and activity card as JSON from the workspace.
 * Each starts from the training context and the week's planned sessions, and returns the first
 * error it meets. They share the lookup of a week's edit record by its ISO start (editsOf), the
 * matching of the week's runs up to today to its plan (matchedRuns) and the activity search by id.
 * Every reply carries ws.revision(), so a caller can tell which workspace state it reflects.
 */
#include "core/workspace/session_detail/workspace_session_detail.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/planned_vs_done/activity_detail.h"
#include "core/analysis/planned_vs_done/run_matching.h"
#include "core/checks/week_check_inputs.h"
#include "core/checks/week_checks.h"
#include "core/methods/finding_why.h"
#include "core/model/edits/core_week_model.h"
#include "core/model/edits/session_alternatives.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/weeks/session_choices_json.h"
#include "core/model/workouts/quality_summary.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"
#include "core/records/week_edits_json.h"
#include "core/workspace/session_detail/session_detail.h"

namespace tarvolen::workspace {

namespace {

using calendar::Day;
using model::PlannedSession;

// The window, in days before the week start, from which daily loads are passed to the checks.
constexpr int kAcwrDays = 28;
// The window, in days before the week start, over which longest runs are gathered; it is longer
// than the load window.
constexpr int kLongestRunDays = 30;

// Week edit records are keyed by the week start's ISO date. The pointer refers into the workspace
// data.
const records::WeekEdits* editsOf(const Workspace& ws, Day weekStart) {
  auto it = ws.data().weekEdits.find(calendar::toIso(weekStart));
  return it == ws.data().weekEdits.end() ? nullptr : &it->second;
}

// The week's runs done up to today, matched to its planned runs: activity id -> session id.
std::map<std::string, std::string> matchedRuns(Workspace& ws, Day weekStart,
                                               const std::vector<PlannedSession>& sessions) {
  // ISO dates compare as text in date order, so plain string comparison selects the days. The
  // range ends on Sunday or on today, whichever is earlier.
  const std::string from = calendar::toIso(weekStart);
  const std::string to = calendar::toIso(std::min(calendar::addDays(weekStart, 6), ws.data().today));
  std::vector<load::Activity> done;
  for (const load::Activity& a : ws.activityFacts().activities) {
    std::string d = a.date();
    if (d >= from && d <= to) done.push_back(a);
  }
  return planned_vs_done::matchRunsToPlan(sessions, done);
}

// A linear search that returns the first activity with the id, or nullptr when there is none.
const load::Activity* activityById(Workspace& ws, const std::string& id) {
  for (const load::Activity& a : ws.activityFacts().activities)
    if (a.id == id) return &a;
  return nullptr;
}

// A session without a workout is summarised as "all easy", and an empty benefit becomes null.
// plans marks the plan's own option, and current marks the option now in force.
Json optionJson(const edits::Alternative& a, const model::ZonePaces& paces, bool plans, bool current) {
  const PlannedSession& s = a.session;
  return Json{{"title", s.title},
              {"summary", s.workout ? Json(model::qualitySummary(*s.workout, paces)) : Json("all easy")},
              {"km", numbers::formatShortest(numbers::roundToDecimals(s.km, 1)) + " km"},
              {"duration", heart_rate::zoneTimeText(static_cast<double>(s.durationS))},
              {"benefit", a.benefit.empty() ? Json(nullptr) : Json(a.benefit)},
              {"choice", a.choice ? model::toJson(*a.choice) : Json(nullptr)},
              {"plans", plans},
              {"current", current}};
}

// The variant lists of a key session: other formats of its own kind, then the
// first variant of each other kind.
std::expected<Json, std::string> alternativesJson(Workspace& ws, const TrainingContext& context, Day weekStart,
                                                  const PlannedSession& session, const Json* entry) {
  // Returns null when the session is not a key session or when the week's Sunday is before today.
  // A week whose Sunday is today still offers variants.
  if (!edits::isKeySession(session) || calendar::addDays(weekStart, 6) < ws.data().today) return Json(nullptr);
  if (!ws.modelPlan()) return std::unexpected("invalid field `plan`: " + ws.modelPlan().error());
  const edits::PlanWeekModel model(*ws.modelPlan(), context.week);
  auto list = edits::sessionAlternatives(weekStart, editsOf(ws, weekStart), session.id, model);
  if (!list) return std::unexpected(list.error());
  if (list->empty()) return Json(nullptr);
  const model::ZonePaces paces = model::zonePaces(context.week.vdot);
  // Counts as chosen only when the entry is an object with a "choice" key.
  const bool chosen = entry != nullptr && entry->is_object() && entry->contains("choice");
  Json chosenChoice = chosen ? (*entry)["choice"] : Json(nullptr);
  // The first alternative is taken as the plan's session. Its type decides which options count as
  // formats.
  const PlannedSession& plans = list->front().session;
  Json formats = Json::array();
  Json others = Json::array();
  std::vector<model::SessionKind> otherKinds;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const edits::Alternative& a = (*list)[i];
    Json choice = a.choice ? model::toJson(*a.choice) : Json(nullptr);
    // When a choice was made, the option whose choice JSON equals the entry's is current.
    // Otherwise the first option, the plan's own, is current.
    bool current = chosen ? choice == chosenChoice : i == 0;
    // Options of the plan's type become formats, the first one included, and that first one gets "
    // · the plan's" added to its title.
    if (a.session.type == plans.type) {
      Json option = optionJson(a, paces, i == 0, current);
      if (i == 0) option["title"] = a.session.title + " \u00b7 the plan's";
      formats.push_back(std::move(option));
    } else if (std::find(otherKinds.begin(), otherKinds.end(), a.session.type) == otherKinds.end()) {
      otherKinds.push_back(a.session.type);
      others.push_back(optionJson(a, paces, false, current));
    }
  }
  // The others title shows their count; three other kinds give "(3)".
  return Json{{"current", chosen ? "Chosen here" : "The plan's"},
              {"back", chosen ? Json("Back to the plan's: " + plans.title) : Json(nullptr)},
              {"formatsTitle", "Other formats \u00b7 same training effect, a different feel"},
              {"formats", std::move(formats)},
              {"othersTitle", "Or train something else this day (" + std::to_string(others.size()) + ")"},
              {"others", std::move(others)}};
}

}  // namespace

// Looks the session up by id in a copy of the week's sessions. That copy is also what the runs are
// matched against.
std::expected<Json, std::string> sessionPanel(Workspace& ws, Day weekStart, const std::string& sessionId) {
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  auto week = ws.week(weekStart);
  if (!week) return std::unexpected(week.error());
  std::vector<PlannedSession> sessions = (*week)->sessions;
  auto found = std::find_if(sessions.begin(), sessions.end(), [&](const PlannedSession& s) { return s.id == sessionId; });
  if (found == sessions.end()) {
    return std::unexpected("no session '" + sessionId + "' in the week of " + calendar::formatDate(weekStart));
  }
  // A copy is kept because the input refers to it by pointer for the rest of the call.
  const PlannedSession session = *found;
  const records::WeekEdits* edits = editsOf(ws, weekStart);
  const Json* entry = edits ? edits::entryOf(*edits, sessionId) : nullptr;

  std::optional<double> lthr;
  // The threshold heart rate for today is an int and is widened to a double.
  if (std::optional<int> today = ws.lthrToday()) lthr = *today;
  session_detail::SessionDetailInput input{.session = &session, .vdot = (*context)->week.vdot, .lthr = lthr, .entry = entry};
  // If several activities match this session, each one overwrites done, so the last in activity-id
  // order wins. A matched id that is no longer found is skipped.
  for (const auto& [activityId, matched] : matchedRuns(ws, weekStart, sessions)) {
    if (matched != sessionId) continue;
    if (const load::Activity* a = activityById(ws, activityId))
      input.done = session_detail::DoneRun{a->id, a->distanceM, a->movingTimeS};
  }
  auto alternatives = alternativesJson(ws, **context, weekStart, session, entry);
  if (!alternatives) return std::unexpected(alternatives.error());

  // Without a record, the week's empty record is sent, so edits is always an object the edit
  // operations can use.
  records::WeekEdits record = edits ? *edits : edits::emptyWeekEdits(calendar::toIso(weekStart));
  return Json{{"revision", ws.revision()},
              {"weekStart", calendar::toIso(weekStart)},
              {"session", model::toJson(session)},
              {"edits", records::toJson(record)},
              {"vdot", (*context)->week.vdot},
              {"lthr", input.lthr ? Json(*input.lthr) : Json(nullptr)},
              {"detail", session_detail::sessionDetail(input)},
              {"alternatives", std::move(*alternatives)}};
}

// Gathers the week checks' inputs: the sessions as shown, the week as generated, daily loads,
// longest runs by day, run race dates and the plan's limits. It then attaches why and ignored to
// each finding and builds the panel texts.
std::expected<Json, std::string> weekChecksOfWeek(Workspace& ws, Day weekStart) {
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  if (!ws.modelPlan()) return std::unexpected("invalid field `plan`: " + ws.modelPlan().error());
  const model::ModelPlan& plan = *ws.modelPlan();
  const Day today = ws.data().today;
  const Day sunday = calendar::addDays(weekStart, 6);

  checks::WeekCheckInputs in;
  in.weekStart = weekStart;
  auto week = ws.week(weekStart);
  if (!week) return std::unexpected(week.error());
  in.sessions = (*week)->sessions;
  // The week as generated with the record's choices; without a record, the
  // workspace's kept week generated without edits.
  if (const records::WeekEdits* edits = editsOf(ws, weekStart)) {
    // The edit record's choices are applied when generating this week, so the checks compare the
    // shown week with the one its choices produce.
    const edits::PlanWeekModel model(plan, (*context)->week);
    auto choices = edits::sessionChoicesOf(*edits);
    if (!choices) return std::unexpected(choices.error());
    auto generated = model.generateWeek(weekStart, *choices);
    if (!generated) return std::unexpected(generated.error());
    in.generated = std::move(*generated);
  } else {
    auto generated = ws.uneditedWeek(weekStart);
    if (!generated) return std::unexpected(generated.error());
    in.generated = **generated;
  }

  // Actual loads and runs before today, the planned (edited) weeks from today.
  const workspace::ActivityFacts& facts = ws.activityFacts();
  // The longest run per ISO day, merged from actual runs before today and planned runs from today
  // on.
  std::map<std::string, double> longest;
  // The first day of the 30-day window. For a week starting on the 31st, this is the 1st.
  const Day first = calendar::addDays(weekStart, -kLongestRunDays);
  for (Day d = first; d <= sunday; d = calendar::addDays(d, 1)) {
    const std::string iso = calendar::toIso(d);
    // Days before today use only recorded facts. Loads are kept only from 28 days before the week
    // start, while longest runs reach back the full 30.
    if (d < today) {
      if (auto it = facts.daily.find(iso); it != facts.daily.end() && d >= calendar::addDays(weekStart, -kAcwrDays))
        in.dailyLoad[iso] = it->second;
      if (auto it = facts.longestRun.find(iso); it != facts.longestRun.end()) longest[iso] = it->second;
    }
  }
  // Runs through the planned weeks from the week of the later of the window start and today, up to
  // this week. If today is past this week, the loop does not run.
  for (Day w = calendar::weekStartOf(std::max(first, today)); w <= weekStart; w = calendar::addWeeks(w, 1)) {
    auto planned = ws.week(w);
    if (!planned) return std::unexpected(planned.error());
    for (const PlannedSession& s : (*planned)->sessions) {
      std::optional<Day> d = calendar::parseDate(s.date);
      // Skips dates that do not parse, dates before today and dates outside the window.
      if (!d || *d < today || *d < first || *d > sunday) continue;
      // Loads are added, so several sessions on one day sum into that day's load.
      if (*d >= calendar::addDays(weekStart, -kAcwrDays)) in.dailyLoad[s.date] += static_cast<double>(s.load);
      // Race runs do not count as longest runs.
      if (s.sport == model::Sport::Run && s.type != model::SessionKind::Race) {
        longest[s.date] = std::max(longest[s.date], s.km);
      }
    }
  }
  in.longestRunByDay = std::move(longest);
  for (const model::ModelRace& r : plan.races)
    if (r.lane == "run" && r.day) in.raceDates.insert(calendar::toIso(*r.day));
  checks::WeekCheckLimits limits = checks::weekCheckLimits(plan, weekStart);
  in.longRunLimitMin = limits.longRunLimitMin;
  in.longShareLimit = limits.longShareLimit;
  in.vdot = (*context)->week.vdot;

  std::vector<checks::Finding> findings = checks::weekChecks(in);
  const std::set<std::string>& ignored = ws.data().ignoredFindings;
  std::vector<std::string> ids;
  Json list = Json::array();
  // Finding ids are collected in the checks' order for weekPanel. Each finding is marked with
  // whether its id is in the ignored set.
  for (const checks::Finding& f : findings) {
    ids.push_back(f.id);
    Json j = methods::findingWithWhy(f);
    j["ignored"] = ignored.contains(f.id);
    list.push_back(std::move(j));
  }
  checks::WeekPanel panel = checks::weekPanel(ids, ignored, plan, today, weekStart);
  Json panelJson{{"active", panel.active},
                 {"ignored", panel.ignored},
                 {"subtitle", panel.subtitle},
                 {"blockHeading", panel.blockHeading ? Json(*panel.blockHeading) : Json(nullptr)},
                 {"blockFindings", methods::findingsWithWhy(panel.blockFindings)},
                 {"emptyText", panel.emptyText ? Json(*panel.emptyText) : Json(nullptr)}};
  return Json{{"revision", ws.revision()},
              {"weekStart", calendar::toIso(weekStart)},
              {"findings", std::move(list)},
              {"panel", std::move(panelJson)}};
}

// Finds the activity, takes its week from the activity's start date, and looks up the planned
// session its run was matched to there. It then builds the detail card with the held file when the
// caller says there is one.
std::expected<Json, std::string> activityCard(Workspace& ws, const std::string& activityId, bool hasFile,
                                              const std::optional<std::string>& fileError) {
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  const load::Activity* activity = activityById(ws, activityId);
  if (activity == nullptr) return std::unexpected("no activity '" + activityId + "'");
  // From here on the card works on this copy, and the detail receives a pointer to it rather than
  // into the workspace's list.
  const load::Activity held = *activity;
  std::optional<Day> day = calendar::parseDate(held.date());
  if (!day) return std::unexpected("activity '" + activityId + "' has no start date");
  const Day weekStart = calendar::weekStartOf(*day);
  auto week = ws.week(weekStart);
  if (!week) return std::unexpected(week.error());
  const std::vector<PlannedSession> sessions = (*week)->sessions;
  std::optional<PlannedSession> session;
  auto matched = matchedRuns(ws, weekStart, sessions);
  // No match leaves session empty, and the card is then built without a planned session.
  if (auto it = matched.find(activityId); it != matched.end()) {
    for (const PlannedSession& s : sessions)
      if (s.id == it->second) session = s;
  }
  // The opened file is looked up only when hasFile is set. A miss leaves file null, and fileHeld
  // is then false.
  const decoding::HeldActivity* file = hasFile ? ws.openedActivities().find(activityId) : nullptr;
  Json detail = planned_vs_done::activityDetail({.activity = &held,
                                                 .session = session ? &*session : nullptr,
                                                 .vdot = (*context)->week.vdot,
                                                 .hasFile = hasFile,
                                                 .file = file ? &file->file : nullptr,
                                                 .fileError = fileError});
  return Json{{"revision", ws.revision()},
              {"sessionId", session ? Json(session->id) : Json(nullptr)},
              {"weekStart", calendar::toIso(weekStart)},
              {"fileHeld", file != nullptr},
              {"detail", std::move(detail)}};
}

}  // namespace tarvolen::workspace
