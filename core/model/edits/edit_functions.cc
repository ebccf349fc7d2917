// Bindings of the week edit functions: JSON arguments in, JSON out. The logic
// lives in the files beside this one.
#include "core/model/edits/edit_functions.h"

#include <string_view>

#include "core/args/args.h"
#include "core/model/edits/added_session.h"
#include "core/model/edits/apply_week_edits.h"
#include "core/model/edits/core_week_model.h"
#include "core/model/edits/edit_operations.h"
#include "core/model/edits/editor_patch.h"
#include "core/model/edits/planned_week.h"
#include "core/model/edits/session_alternatives.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/session_choices_json.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::core {

namespace {

using edits::SessionRef;
using edits::WeekEdits;

// A shared null value for CoreWeekModel's plan reference. It is static, so the reference stays
// valid for as long as the model lives.
const Json& nullJson() {
  static const Json n;
  return n;
}

using arg::valueOf;

// Reads a date argument and returns it as ISO text, the form the record stores.
std::expected<std::string, std::string> dateText(const Json& args, std::string_view key) {
  auto day = arg::date(args, key);
  if (!day) return std::unexpected(day.error());
  return calendar::toIso(*day);
}

// The week's record: required for the edit operations.
std::expected<WeekEdits, std::string> editsArg(const Json& args) { return edits::readWeekEdits(valueOf(args, "edits")); }

// The week's record where none may be given (null: no edits).
std::expected<std::optional<WeekEdits>, std::string> optionalEditsArg(const Json& args) {
  // A null value means no record; any other value must read as a record, or the call fails.
  const Json& v = valueOf(args, "edits");
  if (v.is_null()) return std::optional<WeekEdits>();
  auto read = edits::readWeekEdits(v);
  if (!read) return std::unexpected(read.error());
  return std::optional<WeekEdits>(std::move(*read));
}

// Converts the record to the pointer form that applyWeekEdits and the other week functions take,
// with nullptr meaning no edits.
const WeekEdits* orNull(const std::optional<WeekEdits>& edits) { return edits ? &*edits : nullptr; }

std::expected<SessionRef, std::string> sessionArg(const Json& args, std::string_view key) {
  auto ref = edits::readSessionRef(valueOf(args, key));
  // The argument name prefixes the error, so the caller can tell which reference failed, for
  // example "first: …" versus "second: …".
  if (!ref) return std::unexpected(std::string(key) + ": " + ref.error());
  return ref;
}

// A list of sessions, as the week view sends a generated week back.
std::expected<std::vector<model::PlannedSession>, std::string> sessionsArg(const Json& args, std::string_view key) {
  const Json& v = valueOf(args, key);
  // A non-list value is refused whole; otherwise items are read in order, and the first bad one
  // stops the call.
  if (!v.is_array()) return std::unexpected("the generated sessions must be a list");
  std::vector<model::PlannedSession> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    auto s = model::plannedSessionFromJson(v[i]);
    // The message names the field and the item's index, for example "invalid field `sessions` item
    // 3: …".
    if (!s) return std::unexpected("invalid field `" + std::string(key) + "` item " + std::to_string(i) + ": " + s.error());
    out.push_back(std::move(*s));
  }
  return out;
}

Json sessionsJson(const std::vector<model::PlannedSession>& sessions) {
  Json out = Json::array();
  for (const auto& s : sessions) out.push_back(model::toJson(s));
  return out;
}

Json alternativesJson(const std::vector<edits::Alternative>& list) {
  Json out = Json::array();
  for (const auto& a : list)
    out.push_back(Json{{"session", model::toJson(a.session)},
                       {"choice", a.choice ? model::toJson(*a.choice) : Json()},
                       {"benefit", a.benefit.empty() ? Json() : Json(a.benefit)}});
  return out;
}

// An operation on one session of a record: {edits, session, ...} -> the new record.
template <class Op>
CoreFunction sessionOperation(Op op) {
  // Each operation reads `edits`, then `session`, then passes the raw arguments to op, which reads
  // any extra fields it needs. A bad record is reported before a bad session reference, and only a
  // successful result is serialised.
  return [op](const Json& args) -> CallResult {
    auto record = editsArg(args);
    if (!record) return std::unexpected(record.error());
    auto session = sessionArg(args, "session");
    if (!session) return std::unexpected(session.error());
    std::expected<WeekEdits, std::string> out = op(*record, *session, args);
    if (!out) return std::unexpected(out.error());
    return records::toJson(*out);
  };
}

}  // namespace

void registerEditFunctions(FunctionTable& table) {
  table.add("emptyWeekEdits", [](const Json& args) -> CallResult {
    auto week = arg::date(args, "weekStart");
    if (!week) return std::unexpected(week.error());
    // A date that is not weekday 0 is refused rather than moved back to the start of its week.
    if (calendar::weekdayIndex(*week) != 0)
      return std::unexpected("week edits must start on a Monday (got " + calendar::toIso(*week) + ")");
    return records::toJson(edits::emptyWeekEdits(calendar::toIso(*week)));
  });

  table.add("weekEditChoices", [](const Json& args) -> CallResult {
    auto record = optionalEditsArg(args);
    if (!record) return std::unexpected(record.error());
    // With no record, the choices are an empty object.
    return *record ? edits::weekEditChoices(**record) : Json::object();
  });

  table.add("hasWeekEdits", [](const Json& args) -> CallResult {
    auto record = optionalEditsArg(args);
    if (!record) return std::unexpected(record.error());
    // False both when no record is given and when the record holds no edits.
    return Json(*record && !records::isEmpty(**record));
  });

  table.add("applyWeekEdits", [](const Json& args) -> CallResult {
    auto record = optionalEditsArg(args);
    if (!record) return std::unexpected(record.error());
    auto sessions = sessionsArg(args, "sessions");
    if (!sessions) return std::unexpected(sessions.error());
    // No plan is passed, because applying edits never needs one. The context is parsed only when a
    // session is actually edited, since applyEdit recomputes the load; with no edits, or only
    // deletions, it is never read.
    edits::CoreWeekModel model(nullJson(), valueOf(args, "context"));
    auto shown = edits::applyWeekEdits(std::move(*sessions), orNull(*record), model);
    if (!shown) return std::unexpected(shown.error());
    return sessionsJson(*shown);
  });

  table.add("plannedWeek", [](const Json& args) -> CallResult {
    auto record = optionalEditsArg(args);
    if (!record) return std::unexpected(record.error());
    auto date = arg::date(args, "date");
    if (!date) return std::unexpected(date.error());
    edits::CoreWeekModel model(valueOf(args, "plan"), valueOf(args, "context"));
    // plannedWeek receives the model with both plan and context, which are parsed only when it
    // first needs them.
    auto week = edits::plannedWeek(*date, orNull(*record), model);
    if (!week) return std::unexpected(week.error());
    return sessionsJson(*week);
  });

  table.add("moveSession", sessionOperation([](const WeekEdits& record, const SessionRef& s,
                                               const Json& args) -> std::expected<WeekEdits, std::string> {
              auto date = dateText(args, "date");
              if (!date) return std::unexpected(date.error());
              return edits::moveSession(record, s, *date);
            }));

  table.add("swapSessions", [](const Json& args) -> CallResult {
    auto record = editsArg(args);
    if (!record) return std::unexpected(record.error());
    auto first = sessionArg(args, "first");
    if (!first) return std::unexpected(first.error());
    auto second = sessionArg(args, "second");
    if (!second) return std::unexpected(second.error());
    // Swapping returns a record directly, with no error path once both references have been read.
    return records::toJson(edits::swapSessions(*record, *first, *second));
  });

  table.add("deleteSession", sessionOperation([](const WeekEdits& record, const SessionRef& s, const Json&) {
              return std::expected<WeekEdits, std::string>(edits::deleteSession(record, s));
            }));

  table.add("resetSession", sessionOperation([](const WeekEdits& record, const SessionRef& s, const Json&) {
              return std::expected<WeekEdits, std::string>(edits::resetSession(record, s));
            }));

  table.add("saveSessionEdit", sessionOperation([](const WeekEdits& record, const SessionRef& s,
                                                   const Json& args) -> std::expected<WeekEdits, std::string> {
              auto title = arg::text(args, "title");
              if (!title) return std::unexpected(title.error());
              // The second form field is left empty. km and minutes pass through as raw JSON, and
              // the workout is set only when it is not null.
              edits::EditorForm form{*title, std::nullopt, valueOf(args, "km"), valueOf(args, "minutes")};
              if (const Json& w = valueOf(args, "workout"); !w.is_null()) form.workout = w;
              const Json& session = valueOf(args, "session");
              // The sport is read from the raw session argument, as empty text when it has none,
              // and is passed to editorPatch with the form.
              return edits::saveSessionEdit(record, s, edits::editorPatch(session.value("sport", std::string()), form));
            }));

  table.add("addSessionKinds", [](const Json&) -> CallResult {
    Json out = Json::array();
    for (const auto& k : edits::addKinds()) out.push_back(Json{{"type", k.type}, {"label", k.label}, {"km", k.km}});
    return out;
  });

  table.add("addSession", [](const Json& args) -> CallResult {
    auto record = editsArg(args);
    if (!record) return std::unexpected(record.error());
    auto id = arg::text(args, "id");
    if (!id) return std::unexpected(id.error());
    auto date = arg::date(args, "date");
    if (!date) return std::unexpected(date.error());
    auto type = arg::text(args, "type");
    if (!type) return std::unexpected(type.error());
    // An id already used by an added session is refused before anything is built, so the record
    // never holds two added sessions with one id.
    if (edits::addedIndex(*record, *id)) return std::unexpected("the week already has a session '" + *id + "'");
    edits::CoreWeekModel model(valueOf(args, "plan"), valueOf(args, "context"));
    auto session = edits::newAddedSession({*id, *date, *type}, model);
    if (!session) return std::unexpected(session.error());
    // Returns both the new record and the built session, so the caller can show the session
    // without generating the week again.
    return Json{{"edits", records::toJson(edits::addSession(*record, *session))}, {"session", model::toJson(*session)}};
  });

  table.add("setSessionChoice", [](const Json& args) -> CallResult {
    auto record = editsArg(args);
    if (!record) return std::unexpected(record.error());
    auto id = arg::text(args, "sessionId");
    if (!id) return std::unexpected(id.error());
    std::optional<Json> choice;
    // A null choice is passed on as none; any other value must read as a choice.
    if (const Json& c = valueOf(args, "choice"); !c.is_null()) {
      auto read = edits::readChoice(c);
      if (!read) return std::unexpected(read.error());
      choice = *read;
    }
    return records::toJson(edits::setSessionChoice(*record, *id, choice));
  });

  table.add("resetWeek", [](const Json& args) -> CallResult {
    auto record = editsArg(args);
    if (!record) return std::unexpected(record.error());
    return records::toJson(edits::resetWeek(*record));
  });

  table.add("isKeySession", [](const Json& args) -> CallResult {
    auto session = model::plannedSessionFromJson(valueOf(args, "session"));
    if (!session) return std::unexpected("invalid field `session`: " + session.error());
    return Json(edits::isKeySession(*session));
  });

  table.add("benefitLine", [](const Json& args) -> CallResult {
    auto type = arg::text(args, "type");
    if (!type) return std::unexpected(type.error());
    std::optional<std::string> variant;
    // The variant is taken only when `long` is a string; any other value means no variant.
    if (const Json& v = valueOf(args, "long"); v.is_string()) variant = v.get<std::string>();
    std::string line = edits::benefitLine(*type, variant);
    // An empty line becomes JSON null.
    return line.empty() ? Json() : Json(line);
  });

  table.add("sessionAlternatives", [](const Json& args) -> CallResult {
    auto record = optionalEditsArg(args);
    if (!record) return std::unexpected(record.error());
    auto date = arg::date(args, "date");
    if (!date) return std::unexpected(date.error());
    auto id = arg::text(args, "sessionId");
    if (!id) return std::unexpected(id.error());
    edits::CoreWeekModel model(valueOf(args, "plan"), valueOf(args, "context"));
    // The session is found by id in the planned week built from the plan, context and record; the
    // record may be null.
    auto list = edits::sessionAlternatives(*date, orNull(*record), *id, model);
    if (!list) return std::unexpected(list.error());
    return alternativesJson(*list);
  });

}

}  // namespace tarvolen::core
