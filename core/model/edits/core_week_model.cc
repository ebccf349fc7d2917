#include "core/model/edits/core_week_model.h"

#include "core/calendar/dates.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/plan_lookup.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/generate_week.h"
#include "core/model/weeks/session_load.h"
#include "core/model/workout.h"
#include "core/model/workout_json.h"
#include "core/model/workouts/build_session.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/records/plan_json.h"

namespace tarvolen::edits {

namespace {

// Choices as the edits store them ({type, format} or {type, long}) for the generator.
std::expected<model::SessionChoices, std::string> sessionChoices(const Json& choices) {
  model::SessionChoices out;
  if (!choices.is_object()) return out;
  for (auto it = choices.begin(); it != choices.end(); ++it) {
    const Json& c = it.value();
    if (!c.is_object()) return std::unexpected("the choice of '" + it.key() + "' must be an object");
    model::SessionChoice choice;
    if (auto t = c.find("type"); t != c.end() && t->is_string()) {
      choice.type = model::sessionKindFromKey(t->get<std::string>());
      if (!choice.type) return std::unexpected("unknown session kind '" + t->get<std::string>() + "'");
    }
    if (auto f = c.find("format"); f != c.end() && f->is_number_integer()) choice.format = f->get<long long>();
    if (auto l = c.find("long"); l != c.end() && l->is_string()) choice.longVariant = l->get<std::string>();
    out[it.key()] = std::move(choice);
  }
  return out;
}

}  // namespace

std::expected<const records::Plan*, std::string> CoreWeekModel::plan() const {
  if (planJson_.is_null()) return std::unexpected("missing field `plan`");
  if (!plan_) plan_ = records::planFromJson(planJson_);
  if (!*plan_) return std::unexpected("invalid field `plan`: " + plan_->error());
  return &**plan_;
}

std::expected<const model::WeekContext*, std::string> CoreWeekModel::context() const {
  if (!context_) context_ = model::weekContextFromJson(contextJson_);
  if (!*context_) return std::unexpected("invalid field `context`: " + context_->error());
  return &**context_;
}

std::expected<Json, std::string> CoreWeekModel::generateWeek(const std::string& date, const Json& choices) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto day = calendar::parseDate(date);
  if (!day) return std::unexpected("invalid date '" + date + "'");
  auto chosen = sessionChoices(choices);
  if (!chosen) return std::unexpected(chosen.error());
  auto sessions = model::generateWeek(**p, *day, **c, *chosen);
  if (!sessions) return std::unexpected(sessions.error());
  Json out = Json::array();
  for (const auto& s : *sessions) out.push_back(model::toJson(s));
  return out;
}

std::expected<Json, std::string> CoreWeekModel::buildSession(const std::string& type,
                                                             model::SessionOptions options) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto kind = model::sessionKindFromKey(type);
  if (!kind) return std::unexpected(model::notARunSessionError(type));
  options.vdot = (*c)->vdot;
  auto built = model::buildSession(*kind, options);
  if (!built) return std::unexpected(built.error());
  Json out = Json::object();
  out["title"] = built->title;
  out["workout"] = model::toJson(built->workout);
  if (built->note) out["note"] = *built->note;
  return out;
}

std::expected<WorkoutTotals, std::string> CoreWeekModel::workoutTotals(const Json& workout) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto w = model::workoutFromJson(workout);
  if (!w) return std::unexpected("invalid workout: " + w.error());
  auto totals = model::workoutTotals(*w, model::zonePaces((*c)->vdot));
  return WorkoutTotals{totals.distanceM, totals.durationS};
}

std::expected<double, std::string> CoreWeekModel::sessionLoad(const Json& session) const {
  auto c = context();
  if (!c) return std::unexpected(c.error());
  auto s = model::plannedSessionFromJson(session);
  if (!s) return std::unexpected("invalid session: " + s.error());
  return static_cast<double>(model::sessionLoad(*s, **c));
}

std::expected<std::optional<RunBlockWeek>, std::string> CoreWeekModel::runBlockWeek(const std::string& date) const {
  auto p = plan();
  if (!p) return std::unexpected(p.error());
  auto day = calendar::parseDate(date);
  if (!day) return std::unexpected("invalid date '" + date + "'");
  const records::Block* block = model::blockAt(**p, model::Lane::Run, *day);
  if (block == nullptr) return std::optional<RunBlockWeek>();
  auto start = calendar::parseDate(block->startWeek);
  if (!start) return std::unexpected("invalid date '" + block->startWeek + "'");
  int index = calendar::weeksBetween(*start, *day);
  return std::optional<RunBlockWeek>(
      RunBlockWeek{records::toJson(*block), index, model::isCutbackWeek(*block, static_cast<std::uint32_t>(index))});
}

}  // namespace tarvolen::edits
