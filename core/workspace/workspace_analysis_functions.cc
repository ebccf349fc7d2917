// Bindings of the performance analyses over the workspace's data. Each answer
// is kept by its arguments until the revision changes, so a dashboard that
// redraws without a change derives nothing again.
#include "core/workspace/workspace_analysis_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "core/analysis/fitness/goals.h"
#include "core/analysis/fitness/reference_result.h"
#include "core/analysis/marathon_estimate/block_window.h"
#include "core/analysis/marathon_estimate/estimate_card.h"
#include "core/analysis/readiness/recovery_card.h"
#include "core/analysis/training_profile/profile_card.h"
#include "core/analysis/training_profile/season_forecast.h"
#include "core/analysis/training_profile/training_profile.h"
#include "core/analysis/training_profile/training_profile_json.h"
#include "core/args/args.h"
#include "core/settings/setting_values.h"
#include "core/workspace/loaded_guard.h"

namespace tarvolen::core {

namespace {

using workspace::Workspace;

// Answers by key, dropped when the workspace's revision moves on; the
// recovery cards are kept by the stamp of the health days instead.
struct AnalysisCache {
  std::uint64_t revision = 0;
  std::map<std::string, Json, std::less<>> answers;
  std::string healthStamp;
  std::map<std::string, Json, std::less<>> recovery;

  template <class Derive>
  CallResult byHealth(Workspace& ws, const std::string& stamp, const std::string& key, Derive derive) {
    if (healthStamp != stamp) {
      recovery.clear();
      healthStamp = stamp;
    }
    if (auto it = recovery.find(key); it != recovery.end()) return Json{{"revision", ws.revision()}, {"value", it->second}};
    CallResult made = derive();
    if (!made) return made;
    recovery[key] = *made;
    return Json{{"revision", ws.revision()}, {"value", std::move(*made)}};
  }

  template <class Derive>
  CallResult get(Workspace& ws, const std::string& key, Derive derive) {
    if (revision != ws.revision()) {
      answers.clear();
      revision = ws.revision();
    }
    if (auto it = answers.find(key); it != answers.end()) return Json{{"revision", revision}, {"value", it->second}};
    CallResult made = derive();
    if (!made) return made;
    // Deriving may fill the workspace's own caches but never changes its data.
    answers[key] = *made;
    return Json{{"revision", revision}, {"value", std::move(*made)}};
  }
};

std::optional<double> settingNumber(const Workspace& ws, std::string_view key) {
  auto it = ws.data().settings.find(key);
  if (it == ws.data().settings.end()) return std::nullopt;
  return settings::numberSetting(it->second);
}

// A stamp of the held health days: the recovery card reads nothing else
// (besides today), so a new activity or metrics record keeps it.
std::string healthStamp(const Workspace& ws) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto mixNumber = [&](const std::optional<double>& v) {
    std::uint64_t bits = 0;
    if (v) std::memcpy(&bits, &*v, sizeof bits);
    mix(v ? bits : 0x7ff8dead);
  };
  for (const records::HealthDay& d : ws.data().healthDays) {
    mix(std::hash<std::string>{}(d.date));
    for (const auto* v : {&d.restingHr, &d.hrvNight, &d.hrvWeekly, &d.hrvLow, &d.hrvHigh, &d.sleepS, &d.sleepScore,
                          &d.bodyBatteryMax})
      mixNumber(*v);
    mix(d.hrvStatus ? std::hash<std::string>{}(*d.hrvStatus) : 0);
  }
  return calendar::toIso(ws.data().today) + ":" + std::to_string(ws.data().healthDays.size()) + ":" +
         std::to_string(h);
}

std::vector<records::Race> racesOf(const Workspace& ws) {
  return std::vector<records::Race>(ws.data().plan.races.begin(), ws.data().plan.races.end());
}

CallResult marathonEstimateFn(Workspace& ws) {
  const workspace::Loaded& d = ws.data();
  std::string today = calendar::toIso(d.today);
  std::vector<records::Race> races = racesOf(ws);
  fitness::ReferenceResult reference = fitness::referenceResult(d.settings);
  std::optional<double> factor = settingNumber(ws, "shape_factor");
  if (factor && !(*factor > 0)) factor.reset();
  const std::vector<load::Activity>& activities = ws.activityFacts().activities;
  return marathon::marathonEstimateCard({.activities = activities,
                                         .tests = d.tests,
                                         .races = races,
                                         .reference = reference,
                                         .blocks = d.plan.blocks,
                                         .maxHr = ws.maxHrInUse(),
                                         .shapeFactor = factor,
                                         .goal = fitness::marathonGoal(races, d.plan.goals, today),
                                         .today = today});
}

CallResult trainingProfileFn(Workspace& ws, int windowDays, int pending) {
  const workspace::Loaded& d = ws.data();
  std::string today = calendar::toIso(d.today);
  std::vector<records::Race> races = racesOf(ws);
  std::optional<fitness::GoalTarget> goal = fitness::currentGoal(races, d.plan.goals, today);
  if (!goal) return Json{{"profile", nullptr}, {"card", profile::profileCard({})}};
  const heart_rate::MetricsCache& metrics = ws.heartRate().metrics();
  const std::vector<load::Activity>& activities = ws.activityFacts().activities;
  profile::TrainingProfile p = profile::trainingProfile(
      {.activities = activities,
       .metrics = &metrics,
       .date = today,
       .windowDays = windowDays,
       .goal = fitness::goalNeeds(goal->targetTimeS, goal->distanceM),
       .shapeWindowDays = marathon::blockWindow(d.plan.blocks, today).days});
  bool garminFiles = false;
  for (const load::Activity& a : activities)
    if (metrics.contains(a.id) && (a.source == "garmin" || a.id.starts_with("garmin:"))) garminFiles = true;
  Json card = profile::profileCard(
      {.profile = &p, .goal = goal, .windowDays = windowDays, .pending = pending, .garminFiles = garminFiles});
  Json profile = profile::toJson(p);
  profile["goal"] = {{"label", goal->label}, {"targetTimeS", goal->targetTimeS}, {"distanceM", goal->distanceM}};
  return Json{{"profile", std::move(profile)}, {"card", std::move(card)}};
}

CallResult seasonForecastFn(Workspace& ws) {
  std::expected<const workspace::TrainingContext*, std::string> context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  const workspace::Loaded& d = ws.data();
  std::string today = calendar::toIso(d.today);
  std::vector<records::Race> races = racesOf(ws);
  std::string failure;
  profile::WeekSessions weekSessions = [&](calendar::Day monday) {
    std::expected<const workspace::DerivedWeek*, std::string> week = ws.week(monday);
    if (!week) {
      if (failure.empty()) failure = week.error();
      return std::vector<model::PlannedSession>();
    }
    return (*week)->sessions;
  };
  double vdot = (*context)->week.vdot;
  Json forecast = profile::seasonForecast({.blocks = d.plan.blocks,
                                           .contextVdot = vdot,
                                           .today = d.today,
                                           .goal = fitness::currentGoal(races, d.plan.goals, today),
                                           .weekSessions = weekSessions,
                                           .activities = ws.activityFacts().activities,
                                           .metrics = &ws.heartRate().metrics(),
                                           .tests = d.tests});
  if (!failure.empty()) return std::unexpected(failure);
  return forecast;
}

}  // namespace

void registerWorkspaceAnalysisFunctions(FunctionTable& table, Workspace& ws) {
  auto cache = std::make_shared<AnalysisCache>();
  table.add("workspaceMarathonEstimate", whenLoaded(ws, [&ws, cache](const Json&) {
              return cache->get(ws, "estimate", [&] { return marathonEstimateFn(ws); });
            }));
  table.add("workspaceReadiness", whenLoaded(ws, [&ws, cache](const Json& args) -> CallResult {
              auto part = arg::keyword(args, "part", "card part", readiness::cardPartFromName);
              if (!part) return std::unexpected(part.error());
              auto period = arg::optionalText(args, "period");
              if (!period) return std::unexpected(period.error());
              std::string key = "readiness:" + arg::valueOf(args, "part").get<std::string>() + ":" + period->value_or("");
              return cache->byHealth(ws, healthStamp(ws), key, [&]() -> CallResult {
                return readiness::recoveryCard({.days = ws.data().healthDays,
                                                .date = calendar::toIso(ws.data().today),
                                                .part = *part,
                                                .storedPeriod = *period});
              });
            }));
  table.add("workspaceTrainingProfile", whenLoaded(ws, [&ws, cache](const Json& args) -> CallResult {
              auto window = arg::whole(args, "windowDays");
              if (!window || (*window != 91 && *window != 182)) return std::unexpected("windowDays must be 91 or 182");
              auto pending = arg::optionalNumber(args, "pending");
              if (!pending) return std::unexpected(pending.error());
              // Beyond any count of files; keeps the conversion defined.
              int files = static_cast<int>(std::clamp(pending->value_or(0), 0.0, 1e9));
              return cache->get(ws, "profile:" + std::to_string(*window) + ":" + std::to_string(files),
                                [&] { return trainingProfileFn(ws, static_cast<int>(*window), files); });
            }));
  table.add("workspaceSeasonForecast", whenLoaded(ws, [&ws, cache](const Json&) {
              return cache->get(ws, "season", [&] { return seasonForecastFn(ws); });
            }));
}

}  // namespace tarvolen::core
