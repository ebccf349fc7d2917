// Bindings of the performance analyses over the workspace's data. Each answer
// is kept by its arguments until the revision changes, so a dashboard that
// redraws without a change derives nothing again.
#include "core/workspace/workspace_analysis_functions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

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

// Answers by key, kept as text and dropped when the workspace's revision
// moves on; the recovery cards are kept by the stamp of the health days
// instead.
struct AnalysisCache {
  std::uint64_t revision = 0;
  std::map<std::string, std::string, std::less<>> answers;  // each value's text
  std::string healthStamp;
  std::map<std::string, std::string, std::less<>> recovery;

  // What the season forecast reads of the activities, kept while they, the
  // metrics, today and the goal's target stay the same (a plan change keeps it).
  std::string basisKey;
  std::optional<profile::ForecastBasis> basis;

  const profile::ForecastBasis& forecastBasis(const Workspace& ws, const profile::SeasonForecastInput& input) {
    auto bits = [](double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)); };
    std::string key = std::to_string(ws.activitiesChanges()) + ":" + std::to_string(ws.heartRate().metricsChanges()) +
                      ":" + calendar::toIso(input.today) + ":" + bits(input.goal->targetTimeS) + ":" +
                      bits(input.goal->distanceM);
    if (!basis || key != basisKey) {
      basis = profile::forecastBasis(input);
      basisKey = std::move(key);
    }
    return *basis;
  }

  // Each planned week's doses, kept while the week and the VDOT stay the same.
  struct KeptDoses {
    std::uint64_t generation = 0;
    std::uint64_t vdotBits = 0;
    profile::WeekDoses doses;
  };
  std::map<calendar::Day, KeptDoses> doses;

  template <class Derive>
  TextResult byHealth(Workspace& ws, const std::string& stamp, const std::string& key, Derive derive) {
    if (healthStamp != stamp) {
      recovery.clear();
      healthStamp = stamp;
    }
    return kept(ws, recovery, key, derive);
  }

  template <class Derive>
  TextResult get(Workspace& ws, const std::string& key, Derive derive) {
    if (revision != ws.revision()) {
      answers.clear();
      revision = ws.revision();
    }
    // Deriving may fill the workspace's own caches but never changes its data.
    return kept(ws, answers, key, derive);
  }

 private:
  // The reply {"revision", "value"} with the value's text kept under `key`,
  // else derived (as data or as text), written and kept: an answer kept is
  // never written again.
  template <class Derive>
  static TextResult kept(const Workspace& ws, std::map<std::string, std::string, std::less<>>& texts,
                         const std::string& key, Derive derive) {
    auto it = texts.find(key);
    if (it == texts.end()) {
      auto made = derive();
      if (!made) return std::unexpected(made.error());
      if constexpr (std::is_same_v<decltype(made), TextResult>) {
        it = texts.emplace(key, std::move(*made)).first;  // written as text already
      } else {
        // Invalid UTF-8 replaced as the dispatcher replaces it in a reply.
        it = texts.emplace(key, made->dump(-1, ' ', false, Json::error_handler_t::replace)).first;
      }
    }
    return "{\"revision\":" + std::to_string(ws.revision()) + ",\"value\":" + it->second + "}";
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
  return calendar::toIso(ws.data().today) + ":" + std::to_string(ws.healthChanges());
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
  const workspace::ActivityFacts& facts = ws.activityFacts();
  return marathon::marathonEstimateCard({.activities = facts.activities,
                                         .activityDays = facts.days,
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
  const workspace::ActivityFacts& facts = ws.activityFacts();
  const std::vector<load::Activity>& activities = facts.activities;
  profile::TrainingProfile p = profile::trainingProfile(
      {.activities = activities,
       .days = facts.days,
       .metrics = &metrics,
       .date = today,
       .windowDays = windowDays,
       .goal = fitness::goalNeeds(goal->targetTimeS, goal->distanceM),
       .shapeWindowDays = marathon::blockWindow(d.plan.blocks, today).days});
  // Whether any analysed run came from Garmin: the newest are the likeliest.
  bool garminFiles = std::any_of(activities.rbegin(), activities.rend(), [&](const load::Activity& a) {
    return (a.source == "garmin" || a.id.starts_with("garmin:")) && metrics.contains(a.id);
  });
  Json card = profile::profileCard(
      {.profile = &p, .goal = goal, .windowDays = windowDays, .pending = pending, .garminFiles = garminFiles});
  Json profile = profile::toJson(p);
  profile["goal"] = {{"label", goal->label}, {"targetTimeS", goal->targetTimeS}, {"distanceM", goal->distanceM}};
  return Json{{"profile", std::move(profile)}, {"card", std::move(card)}};
}

TextResult seasonForecastFn(Workspace& ws, AnalysisCache& cache) {
  std::expected<const workspace::TrainingContext*, std::string> context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  const workspace::Loaded& d = ws.data();
  std::string today = calendar::toIso(d.today);
  std::vector<records::Race> races = racesOf(ws);
  std::string failure;
  // Each week the forecast reads, looked up once (null when it cannot be made).
  std::map<calendar::Day, const workspace::DerivedWeek*> read;
  auto weekAt = [&](calendar::Day monday) {
    auto [it, first] = read.try_emplace(monday, nullptr);
    if (first) {
      std::expected<const workspace::DerivedWeek*, std::string> week = ws.week(monday);
      if (week) {
        it->second = *week;
      } else if (failure.empty()) {
        failure = week.error();
      }
    }
    return it->second;
  };
  profile::WeekSessions weekSessions = [&](calendar::Day monday) -> std::span<const model::PlannedSession> {
    const workspace::DerivedWeek* week = weekAt(monday);
    if (!week) return {};
    return week->sessions;
  };
  const model::WeekContext& weekContext = (*context)->week;
  double vdot = weekContext.vdot;
  profile::WeekDosesOf weekDosesOf = [&](calendar::Day monday) {
    const workspace::DerivedWeek* week = weekAt(monday);
    if (!week) return profile::weekDoses(calendar::toIso(monday), {}, vdot);
    AnalysisCache::KeptDoses& kept = cache.doses[monday];
    std::uint64_t bits = std::bit_cast<std::uint64_t>(vdot);
    // The zone paces of the context's VDOT, worked out once for every week.
    if (kept.generation != week->generation || kept.vdotBits != bits)
      kept = {week->generation, bits, profile::weekDoses(calendar::toIso(monday), week->sessions, weekContext.paces())};
    return kept.doses;
  };
  const workspace::ActivityFacts& facts = ws.activityFacts();
  profile::SeasonForecastInput input{.blocks = d.plan.blocks,
                                     .contextVdot = vdot,
                                     .today = d.today,
                                     .goal = fitness::currentGoal(races, d.plan.goals, today),
                                     .weekSessions = weekSessions,
                                     .activities = facts.activities,
                                     .activityDays = facts.days,
                                     .metrics = &ws.heartRate().metrics(),
                                     .tests = d.tests,
                                     .weekDosesOf = weekDosesOf};
  std::string forecast = input.goal ? profile::seasonForecast(input, cache.forecastBasis(ws, input)) : "null";
  if (!failure.empty()) return std::unexpected(failure);
  return forecast;
}

}  // namespace

void registerWorkspaceAnalysisFunctions(FunctionTable& table, Workspace& ws) {
  auto cache = std::make_shared<AnalysisCache>();
  table.addText("workspaceMarathonEstimate", textWhenLoaded(ws, [&ws, cache](const Json&) {
              return cache->get(ws, "estimate", [&] { return marathonEstimateFn(ws); });
            }));
  table.addText("workspaceReadiness", textWhenLoaded(ws, [&ws, cache](const Json& args) -> TextResult {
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
  table.addText("workspaceTrainingProfile", textWhenLoaded(ws, [&ws, cache](const Json& args) -> TextResult {
              auto window = arg::whole(args, "windowDays");
              if (!window || (*window != 91 && *window != 182)) return std::unexpected("windowDays must be 91 or 182");
              auto pending = arg::optionalNumber(args, "pending");
              if (!pending) return std::unexpected(pending.error());
              // Beyond any count of files; keeps the conversion defined.
              int files = static_cast<int>(std::clamp(pending->value_or(0), 0.0, 1e9));
              return cache->get(ws, "profile:" + std::to_string(*window) + ":" + std::to_string(files),
                                [&] { return trainingProfileFn(ws, static_cast<int>(*window), files); });
            }));
  table.addText("workspaceSeasonForecast", textWhenLoaded(ws, [&ws, cache](const Json&) {
              return cache->get(ws, "season", [&] { return seasonForecastFn(ws, *cache); });
            }));
}

}  // namespace tarvolen::core
