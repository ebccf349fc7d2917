#pragma once
// A small week model for the edit tests: a fixed week whose sessions take the
// chosen variants' titles, workouts measured at 5:00/km, and a load of one
// point per minute, so every number an edit shows can be worked out by hand.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/model/edits/week_model.h"

namespace tarvolen::edits::testing {

inline Json runSession(const std::string& id, const std::string& date, const std::string& type,
                       const std::string& title, double km) {
  return Json{{"id", id},       {"date", date}, {"plannedDate", date},   {"sport", "run"}, {"type", type},
              {"title", title}, {"km", km},     {"durationS", km * 300}, {"load", km * 5}};
}

class FakeWeekModel : public WeekModel {
 public:
  Json week = Json::array();              // the generated sessions
  std::optional<RunBlockWeek> block;      // the week's run block
  mutable std::vector<Json> choicesSeen;  // every `choices` passed to generateWeek
  mutable std::vector<model::SessionOptions> built;

  std::expected<Json, std::string> generateWeek(const std::string&, const Json& choices) const override {
    choicesSeen.push_back(choices);
    Json out = week;
    for (Json& s : out) {
      auto c = choices.find(s["id"].get<std::string>());
      if (c == choices.end()) continue;
      s["type"] = (*c)["type"];
      s["title"] = titleOf(*c);
      s["chosen"] = true;
    }
    return out;
  }

  std::expected<Json, std::string> buildSession(const std::string& type, model::SessionOptions options) const override {
    built.push_back(options);
    Json workout{
        {"steps", Json::array({Json{{"kind", "steady"}, {"zone", "E"}, {"distanceM", options.dayKm * 1000}}})}};
    Json out{{"title", "Built " + type}, {"workout", workout}};
    if (type == "hills") out["note"] = "Hill note";
    return out;
  }

  std::expected<WorkoutTotals, std::string> workoutTotals(const Json& workout) const override {
    double metres = 0;
    for (const Json& step : workout["steps"]) {
      if (step["kind"] == "repeat") {
        for (const Json& inner : step["steps"])
          metres += step["times"].get<double>() * inner["distanceM"].get<double>();
      } else {
        metres += step["distanceM"].get<double>();
      }
    }
    return WorkoutTotals{metres, metres * 0.3};
  }

  std::expected<double, std::string> sessionLoad(const Json& session) const override {
    return std::floor(session["durationS"].get<double>() / 60.0);
  }

  std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(const std::string&) const override {
    return block;
  }

  // "threshold #1", "long finish": what the fake builds for a choice.
  static std::string titleOf(const Json& choice) {
    std::string type = choice["type"].get<std::string>();
    if (choice.contains("long")) return type + " " + choice["long"].get<std::string>();
    return type + " #" + std::to_string(choice["format"].get<int>());
  }
};

}  // namespace tarvolen::edits::testing
