#pragma once
// A small week model for the edit tests: a fixed week whose sessions take the
// chosen variants' titles, workouts measured at 5:00/km, and a load of one
// point per minute, so every number an edit shows can be worked out by hand.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/model/edits/week_model.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/session_choices_json.h"

namespace tarvolen::edits::testing {

inline model::PlannedSession runSession(const std::string& id, const std::string& date, const std::string& type,
                                        const std::string& title, double km) {
  model::PlannedSession s;
  s.id = id;
  s.date = date;
  s.plannedDate = date;
  s.type = *model::parseSessionKind(type);
  s.title = title;
  s.km = km;
  s.durationS = static_cast<std::int64_t>(km * 300);
  s.load = static_cast<std::int64_t>(km * 5);
  return s;
}

// A run block of this kind and length, starting 2026-10-26.
inline model::ModelBlock runBlock(const std::string& kind, std::uint32_t weeks,
                                  std::optional<std::string> focus = std::nullopt) {
  model::ModelBlock b;
  b.lane = "run";
  b.kind = kind;
  b.weeks = weeks;
  b.startWeek = "2026-10-26";
  b.start = *calendar::parseDate(b.startWeek);
  if (focus) b.focus = records::BlockFocus{*focus, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  return b;
}

// The choices as the UI sends them, for comparing what the generator was asked.
inline Json choicesJson(const model::SessionChoices& choices) {
  Json out = Json::object();
  for (const auto& [id, c] : choices) out[id] = model::toJson(c);
  return out;
}

class FakeWeekModel : public WeekModel {
 public:
  std::vector<model::PlannedSession> week;  // the generated sessions
  std::optional<RunBlockWeek> block;        // the week's run block
  mutable std::vector<Json> choicesSeen;    // every `choices` passed to generateWeek
  mutable std::vector<model::SessionOptions> built;

  std::expected<std::vector<model::PlannedSession>, std::string> generateWeek(
      calendar::Day, const model::SessionChoices& choices) const override {
    choicesSeen.push_back(choicesJson(choices));
    std::vector<model::PlannedSession> out = week;
    for (model::PlannedSession& s : out) {
      auto c = choices.find(s.id);
      if (c == choices.end()) continue;
      if (c->second.type) s.type = *c->second.type;
      s.title = titleOf(c->second);
      s.chosen = true;
    }
    return out;
  }

  std::expected<model::BuiltSession, std::string> buildSession(model::SessionKind kind,
                                                               model::SessionOptions options) const override {
    built.push_back(options);
    model::Workout workout;
    workout.steps.push_back(model::WorkoutStep{model::StepKind::Steady, model::Zone::E,
                                               model::StepAmount::metres(std::lround(options.dayKm * 1000))});
    model::BuiltSession out{"Built " + std::string(model::sessionKindKey(kind)), workout, std::nullopt};
    if (kind == model::SessionKind::Hills) out.note = "Hill note";
    return out;
  }

  std::expected<WorkoutTotals, std::string> workoutTotals(const model::Workout& workout) const override {
    double metres = 0;
    for (const model::FlatStep& f : model::flattenWorkout(workout))
      if (!f.step.amount.timed()) metres += static_cast<double>(f.step.amount.value);
    return WorkoutTotals{metres, metres * 0.3};
  }

  std::expected<std::int64_t, std::string> sessionLoad(const model::PlannedSession& session) const override {
    return session.durationS / 60;
  }

  std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(calendar::Day) const override {
    return block;
  }

  // "threshold #1", "long finish": what the fake builds for a choice.
  static std::string titleOf(const model::SessionChoice& choice) {
    std::string type(choice.type ? model::sessionKindKey(*choice.type) : "");
    if (choice.longVariant) return type + " " + *choice.longVariant;
    return type + " #" + std::to_string(choice.format.value_or(0));
  }
};

}  // namespace tarvolen::edits::testing
