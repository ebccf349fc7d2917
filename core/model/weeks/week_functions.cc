#include "core/model/weeks/week_functions.h"

#include "core/calendar/date_args.h"
#include "core/model/planned_session.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/weeks/day_layout.h"
#include "core/model/weeks/generate_week.h"
#include "core/model/weeks/long_run_peaks.h"
#include "core/model/weeks/session_load.h"
#include "core/model/weeks/test_weeks.h"
#include "core/model/weeks/week_context.h"
#include "core/records/field_reader.h"
#include "core/records/fitness_test.h"
#include "core/records/plan.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using records::FieldReader;

std::expected<model::SessionChoice, std::string> choiceFromJson(const Json& json) {
  FieldReader r(json);
  model::SessionChoice choice;
  std::optional<std::string> type = r.optionalText("type");
  std::optional<double> format = r.optionalNumber("format");
  choice.longVariant = r.optionalText("long");
  if (r.ok() && type) {
    choice.type = model::sessionKindFromKey(*type);
    if (!choice.type) r.fail("invalid field `type`: unknown session kind '" + *type + "'");
  }
  if (r.ok() && format) {
    if (*format != static_cast<long long>(*format)) r.fail("invalid field `format`: expected a whole number");
    else choice.format = static_cast<long long>(*format);
  }
  return r.finish(std::move(choice));
}

std::expected<model::SessionChoices, std::string> choicesArg(const Json& args) {
  model::SessionChoices choices;
  auto it = args.find("choices");
  if (it == args.end() || it->is_null()) return choices;
  if (!it->is_object()) return std::unexpected(std::string("invalid type for field `choices`: expected object"));
  for (const auto& [id, value] : it->items()) {
    std::expected<model::SessionChoice, std::string> c = choiceFromJson(value);
    if (!c) return std::unexpected("invalid field `choices` item '" + id + "': " + c.error());
    choices[id] = std::move(*c);
  }
  return choices;
}

Json layoutJson(const model::DayLayout& layout) {
  Json list = Json::array();
  for (const model::DaySlot& s : layout) {
    Json slot{{"day", s.day}, {"type", model::slotTypeKey(s.type)}, {"share", s.share}};
    if (s.q > 0) slot["q"] = s.q;
    list.push_back(std::move(slot));
  }
  return list;
}

CallResult generateWeek(const Json& args) {
  FieldReader r(args);
  std::optional<records::Plan> plan = r.record("plan", records::planFromJson);
  std::optional<model::WeekContext> context = r.record("context", model::weekContextFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto date = calendar::dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  auto choices = choicesArg(args);
  if (!choices) return std::unexpected(choices.error());
  auto sessions = model::generateWeek(*plan, *date, *context, *choices);
  if (!sessions) return std::unexpected(sessions.error());
  Json list = Json::array();
  for (const model::PlannedSession& s : *sessions) list.push_back(model::toJson(s));
  return list;
}

CallResult sessionLoad(const Json& args) {
  FieldReader r(args);
  std::optional<model::PlannedSession> session = r.record("session", model::plannedSessionFromJson);
  std::optional<model::WeekContext> context = r.record("context", model::weekContextFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return Json(model::sessionLoad(*session, *context));
}

CallResult scheduleTestWeeks(const Json& args) {
  FieldReader r(args);
  std::optional<records::Plan> plan = r.record("plan", records::planFromJson);
  std::vector<records::FitnessTest> tests;
  if (args.contains("tests")) tests = r.recordList("tests", records::fitnessTestFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto today = calendar::dateArg(args, "today");
  if (!today) return std::unexpected(today.error());
  std::optional<calendar::Day> end;
  if (args.contains("end") && !args["end"].is_null()) {
    auto e = calendar::dateArg(args, "end");
    if (!e) return std::unexpected(e.error());
    end = *e;
  }
  Json weeks = Json::array();
  for (calendar::Day w : model::scheduleTestWeeks(*plan, tests, *today, end)) weeks.push_back(calendar::toIso(w));
  return weeks;
}

CallResult longRunPeaks(const Json& args) {
  FieldReader r(args);
  std::optional<records::Plan> plan = r.record("plan", records::planFromJson);
  std::string blockId = r.text("blockId");
  if (!r.ok()) return std::unexpected(r.error());
  for (const records::Block& b : plan->blocks) {
    if (b.id != blockId) continue;
    Json peaks = Json::object();
    for (const auto& [week, km] : model::longRunPeaks(*plan, b)) peaks[week] = km;
    return peaks;
  }
  return std::unexpected("no block with id '" + blockId + "'");
}

CallResult dayTemplate(const Json& args) {
  FieldReader r(args);
  std::string key = r.text("kind");
  if (!r.ok()) return std::unexpected(r.error());
  std::optional<model::BlockKind> kind = model::parseBlockKind(key);
  if (!kind) return std::unexpected("unknown block kind '" + key + "'");
  return layoutJson(model::dayTemplate(*kind));
}

CallResult focusTemplate(const Json& args) {
  FieldReader r(args);
  std::string distanceKey = r.text("distance");
  std::string phaseKey = r.text("phase");
  if (!r.ok()) return std::unexpected(r.error());
  std::optional<model::DistanceClass> distance = model::parseDistanceClass(distanceKey);
  if (!distance) return std::unexpected("unknown distance '" + distanceKey + "'");
  std::optional<model::Phase> phase = model::parsePhase(phaseKey);
  if (!phase) return std::unexpected("unknown phase '" + phaseKey + "'");
  return layoutJson(model::focusTemplate(*distance, *phase));
}

}  // namespace

void registerWeekFunctions(FunctionTable& table) {
  table.add("generateWeek", generateWeek);
  table.add("sessionLoad", sessionLoad);
  table.add("scheduleTestWeeks", scheduleTestWeeks);
  table.add("longRunPeaks", longRunPeaks);
  table.add("dayTemplate", dayTemplate);
  table.add("focusTemplate", focusTemplate);
}

}  // namespace tarvolen::core
