// The session panel, its editor and the week checks behind the dispatcher.
#include "core/workspace/session_detail/session_detail_functions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/args/args.h"
#include "core/args/model_args.h"
#include "core/json.h"
#include "core/model/planned_session.h"
#include "core/model/workout_json.h"
#include "core/workspace/loaded_guard.h"
#include "core/workspace/session_detail/session_detail.h"
#include "core/workspace/session_detail/session_editor.h"
#include "core/workspace/session_detail/workspace_session_detail.h"

namespace tarvolen::core {

namespace {

// `{"activityId", "distanceM", "movingTimeS"}`, or none when left out or null.
std::expected<std::optional<session_detail::DoneRun>, std::string> doneArg(const Json& args) {
  // Each field error is prefixed with "invalid field `done`: " so the caller sees which object
  // failed. The fields are checked in the order activityId, distanceM, movingTimeS, and the first
  // failure is the one returned.
  const Json& value = arg::valueOf(args, "done");
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) return std::unexpected("done must be an object");
  auto id = arg::text(value, "activityId");
  if (!id) return std::unexpected("invalid field `done`: " + id.error());
  auto metres = arg::number(value, "distanceM");
  if (!metres) return std::unexpected("invalid field `done`: " + metres.error());
  auto seconds = arg::number(value, "movingTimeS");
  if (!seconds) return std::unexpected("invalid field `done`: " + seconds.error());
  return session_detail::DoneRun{*id, *metres, *seconds};
}

// The arguments are checked one at a time and the first error is returned unchanged. The session
// is parsed with plannedSessionFromJson, vdot must be positive, lthr may be left out, and entry
// may be null or an object but nothing else.
CallResult sessionDetailFn(const Json& args) {
  auto session = arg::record(args, "session", model::plannedSessionFromJson);
  if (!session) return std::unexpected(session.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  auto lthr = arg::optionalNumber(args, "lthr");
  if (!lthr) return std::unexpected(lthr.error());
  const Json& entry = arg::valueOf(args, "entry");
  if (!entry.is_null() && !entry.is_object()) return std::unexpected("entry must be an object");
  auto done = doneArg(args);
  if (!done) return std::unexpected(done.error());
  // A null entry becomes nullptr, so sessionDetail sees "no entry" rather than a null Json. The
  // session and entry pointers refer to this call's locals and arguments, so they are valid only
  // until sessionDetail returns.
  return session_detail::sessionDetail(
      {.session = &*session, .vdot = *vdot, .lthr = *lthr, .entry = entry.is_null() ? nullptr : &entry, .done = *done});
}

// Only "km" and "min" are accepted, and "min" maps to toMinutes. The converted step goes back as
// step JSON; a step already in the requested unit comes back unchanged.
CallResult stepUnitFn(const Json& args) {
  auto step = arg::record(args, "step", [](const Json& j) { return model::workoutStepFromJson(j); });
  if (!step) return std::unexpected(step.error());
  auto unit = arg::text(args, "unit");
  if (!unit) return std::unexpected(unit.error());
  if (*unit != "km" && *unit != "min") return std::unexpected("unit must be \"km\" or \"min\"");
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return model::toJson(session_detail::switchStepUnit(*step, *unit == "min", *paces));
}

// The title becomes JSON null when editorSummary left it empty, which it does for kinds that are
// not buildable runs.
CallResult editorSummaryFn(const Json& args) {
  auto kind = arg::sessionKind(args, "type");
  if (!kind) return std::unexpected(kind.error());
  auto workout = arg::workout(args, "workout");
  if (!workout) return std::unexpected(workout.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  session_detail::EditorSummary s = session_detail::editorSummary(*kind, *workout, *paces);
  return Json{{"totals", s.totals},
              {"approx", s.approx},
              {"title", s.title ? Json(*s.title) : Json(nullptr)},
              {"steps", s.steps}};
}

// Returns one object per zone, in the order zoneChoices gives. Each object holds the zone's key
// string, its label and its pace range text.
CallResult editorZonesFn(const Json& args) {
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  Json out = Json::array();
  for (const session_detail::ZoneChoice& z : session_detail::zoneChoices(*paces)) {
    out.push_back(Json{{"zone", std::string(model::zoneKey(z.zone))}, {"label", z.label}, {"pace", z.pace}});
  }
  return out;
}

// Any day of the week is accepted and normalised by weekStartOf, so a Wednesday asks for the panel
// of the week that contains it.
CallResult workspaceSessionDetailFn(workspace::Workspace& ws, const Json& args) {
  auto week = arg::date(args, "weekStart");
  if (!week) return std::unexpected(week.error());
  auto id = arg::text(args, "sessionId");
  if (!id) return std::unexpected(id.error());
  return workspace::sessionPanel(ws, calendar::weekStartOf(*week), *id);
}

// The week checks' replies of the current revision, by week: going back to a
// week already shown answers at once.
struct WeekChecksCache {
  // The workspace revision the stored replies belong to. If a fresh workspace also reports 0, the
  // empty map simply matches it.
  std::uint64_t revision = 0;
  // The compact JSON text of each reply, keyed by the normalised week start.
  std::map<calendar::Day, std::string> replies;
};

// The revision is compared before the lookup, so any change to the workspace drops every week's
// reply at once. Failures are not stored, so a week that errors is computed again on each call.
TextResult workspaceWeekChecksFn(workspace::Workspace& ws, WeekChecksCache& cache, const Json& args) {
  auto day = arg::date(args, "weekStart");
  if (!day) return std::unexpected(day.error());
  const calendar::Day week = calendar::weekStartOf(*day);
  if (cache.revision != ws.revision()) {
    cache.replies.clear();
    cache.revision = ws.revision();
  }
  if (auto it = cache.replies.find(week); it != cache.replies.end()) return it->second;
  auto reply = workspace::weekChecksOfWeek(ws, week);
  if (!reply) return std::unexpected(reply.error());
  // The reply is dumped compactly (indent -1), and the replace handler substitutes invalid UTF-8
  // instead of throwing. The assignment both stores the text and returns it.
  return cache.replies[week] = reply->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// hasFile counts as false when it is left out. fileError is passed on as an optional, so it can be
// absent.
CallResult workspaceActivityCardFn(workspace::Workspace& ws, const Json& args) {
  auto id = arg::text(args, "activityId");
  if (!id) return std::unexpected(id.error());
  auto hasFile = arg::optionalBoolean(args, "hasFile");
  if (!hasFile) return std::unexpected(hasFile.error());
  auto fileError = arg::optionalText(args, "fileError");
  if (!fileError) return std::unexpected(fileError.error());
  return workspace::activityCard(ws, *id, hasFile->value_or(false), *fileError);
}

}  // namespace

// The four pure functions need only their arguments. The three workspace forms are wrapped in
// whenLoaded or textWhenLoaded, and their lambdas capture ws by reference.
void registerSessionDetailFunctions(FunctionTable& table, workspace::Workspace& ws) {
  table.add("sessionDetail", sessionDetailFn);
  table.add("sessionEditorStepUnit", stepUnitFn);
  table.add("sessionEditorSummary", editorSummaryFn);
  table.add("sessionEditorZones", editorZonesFn);
  table.add("workspaceSessionDetail",
            whenLoaded(ws, [&ws](const Json& args) { return workspaceSessionDetailFn(ws, args); }));
  // The cache is owned through a shared_ptr captured by value. It therefore lives as long as any
  // copy of the registered lambda, with no state outside the table.
  auto checksCache = std::make_shared<WeekChecksCache>();
  table.addText("workspaceWeekChecks", textWhenLoaded(ws, [&ws, checksCache](const Json& args) {
                  return workspaceWeekChecksFn(ws, *checksCache, args);
                }));
  table.add("workspaceActivityCard",
            whenLoaded(ws, [&ws](const Json& args) { return workspaceActivityCardFn(ws, args); }));
}

}  // namespace tarvolen::core
