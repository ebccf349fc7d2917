// How long the checks of a 52-week season take natively: the plan checks of
// the whole plan (cold, and after one block moved a week, as a drag does),
// through the dispatcher's JSON face and as typed calls, and the week checks
// of every week. `--dump-checks FILE` writes the same inputs as JSON for the
// wasm benchmark (checks_bench_wasm.mjs), so both time the same work.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/checks/plan_checks.h"
#include "core/dispatch/dispatcher.h"
#include "core/json.h"
#include "tools/bench/bench_season.h"
#include "core/args/model_args.h"

namespace {

using tarvolen::Json;
namespace calendar = tarvolen::calendar;

using namespace tarvolen::bench;

// A marathon season and an autumn 10K in the run lane, a cycling block, races
// and goals of every kind, so that every plan rule has something to look at.
Json seasonPlan(int shiftSpeed) {
  Json marathon{{"distance", "marathon"}};
  Json tenK{{"distance", "10k"}};
  Json blocks = Json::array({
      block("b-base", "run", "base", 0, 8, 35, 50),
      block("b-volume", "run", "volume", 8, 8, 50, 70, marathon),
      block("b-build", "run", "build", 16, 10, 65, 85, marathon),
      block("b-taper", "run", "taper", 26, 2, 60, 40, marathon),
      block("b-recovery", "run", "recovery", 28, 2, 25, 35),
      block("b-speed", "run", "speed", 30 + shiftSpeed, 8, 40, 55, tenK),
      block("b-threshold", "run", "threshold", 39, 7, 50, 60, tenK),
      block("b-maint", "run", "maintenance", 46, 4, 45, 45),
      block("b-off", "run", "offSeason", 50, 2, 20, 20),
      block("c-ride", "ride", "cycling", 30, 12, 80, 140),
  });
  Json races = Json::array({
      Json{{"id", "r-m"}, {"name", "Spring marathon"}, {"date", "2026-07-19"}, {"lane", "run"}, {"distanceM", 42195},
           {"priority", "A"}},
      Json{{"id", "r-10"}, {"name", "Autumn 10K"}, {"date", "2026-11-15"}, {"lane", "run"}, {"distanceM", 10000},
           {"priority", "A"}},
  });
  Json goals = Json::array({
      Json{{"kind", "race"}, {"id", "g-m"}, {"label", "Sub 3:10"}, {"raceId", "r-m"}, {"targetTimeS", 11400}},
      Json{{"kind", "longTerm"}, {"id", "g-lt"}, {"label", "Sub 3"}, {"distanceM", 42195}, {"targetTimeS", 10800},
           {"byDate", "2027-10-01"}},
      Json{{"kind", "consistency"}, {"id", "g-c"}, {"label", "40 a week"}, {"lane", "run"}, {"minWeeklyKm", 40}},
  });
  return Json{{"races", races}, {"goals", goals}, {"blocks", blocks},
              {"commute", {{"kmPerWeek", 40}, {"exceptions", Json::object()}}}};
}

Json mustCall(const char* fn, const Json& args) {
  auto r = dispatcher().call(fn, args);
  return r ? *r : Json(nullptr);
}

// The plan checks' arguments, for the plan as it is and with one block moved.
Json planArgs(int shift) {
  Json actual = Json::object(), longest = Json::object();
  for (int i = 0; i < kSeasonWeeks; ++i) longest[weekOf(i)] = 20 + i % 14;
  for (int i = 0; i < 12; ++i) actual[weekOf(i)] = 38 + i;
  return Json{{"plan", seasonPlan(shift)}, {"today", weekOf(12)}, {"actualKm", actual}, {"longestRunKm", longest}};
}

// The week checks' arguments of every week: the generated week as its sessions
// (a long run moved to Saturday from week 20 on, so hard-after-hard has work),
// planned loads and longest runs around it.
std::vector<Json> weekArgs() {
  Json plan = seasonPlan(0);
  Json context{{"vdot", 48}, {"gymPerWeek", 1}};
  std::vector<Json> weeks(kSeasonWeeks);
  Json loads = Json::object(), longest = Json::object();
  for (int i = 0; i < kSeasonWeeks; ++i) {
    weeks[i] = mustCall("generateWeek", Json{{"plan", plan}, {"date", weekOf(i)}, {"context", context}});
    for (const Json& s : weeks[i]) {
      std::string date = s["date"].get<std::string>();
      loads[date] = loads.value(date, 0.0) + s["load"].get<double>();
      if (s["sport"] == "run") longest[date] = std::max(longest.value(date, 0.0), s["km"].get<double>());
    }
  }
  std::vector<Json> out;
  for (int i = 0; i < kSeasonWeeks; ++i) {
    Json edited = weeks[i];
    if (i >= 20)
      for (Json& s : edited)
        if (s["type"] == "long") s["date"] = dayOf(i * 7 + 5);
    Json dailyLoad = Json::object(), byDay = Json::object();
    for (int d = i * 7 - 30; d < i * 7 + 7; ++d) {
      if (d < 0) continue;
      std::string date = dayOf(d);
      if (d >= i * 7 - 28 && loads.contains(date)) dailyLoad[date] = loads[date];
      if (longest.contains(date)) byDay[date] = longest[date];
    }
    out.push_back(Json{{"weekStart", weekOf(i)}, {"sessions", edited}, {"generated", weeks[i]},
                       {"dailyLoad", dailyLoad}, {"raceDates", Json::array({"2026-07-19", "2026-11-15"})},
                       {"longestRunByDay", byDay}, {"longRunLimitMin", 180}, {"longShareLimit", 0.4}, {"vdot", 48}});
  }
  return out;
}

void runText(benchmark::State& state, const char* fn, const std::vector<std::string>& argsList) {
  for (auto _ : state) {
    for (const std::string& args : argsList) {
      std::string reply = dispatcher().callText(fn, args);
      if (reply.compare(0, 7, "{\"ok\":[") != 0) {
        state.SkipWithError(reply.c_str());
        return;
      }
      benchmark::DoNotOptimize(reply);
    }
  }
}

void BM_PlanChecksCold(benchmark::State& state) { runText(state, "planChecks", {planArgs(0).dump()}); }
BENCHMARK(BM_PlanChecksCold)->Unit(benchmark::kMicrosecond);

// A drag moves one block a week and back: every call sees a changed plan.
void BM_PlanChecksAfterMove(benchmark::State& state) {
  runText(state, "planChecks", {planArgs(1).dump(), planArgs(0).dump()});
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PlanChecksAfterMove)->Unit(benchmark::kMicrosecond);

// The rules alone, on a plan already read: what a cached reader would leave.
void BM_PlanChecksTyped(benchmark::State& state) {
  Json args = planArgs(1);
  auto plan = tarvolen::arg::plan(args, "plan");
  tarvolen::checks::PlanCheckInputs inputs;
  inputs.today = *calendar::parseDate(args["today"].get<std::string>());
  inputs.actualKm.emplace();
  for (const auto& [k, v] : args["actualKm"].items()) (*inputs.actualKm)[k] = v.get<double>();
  inputs.longestRunKm.emplace();
  for (const auto& [k, v] : args["longestRunKm"].items()) (*inputs.longestRunKm)[k] = v.get<double>();
  for (auto _ : state) benchmark::DoNotOptimize(tarvolen::checks::planChecks(*plan, inputs));
}
BENCHMARK(BM_PlanChecksTyped)->Unit(benchmark::kMicrosecond);

void BM_SeasonWeekChecks(benchmark::State& state) {
  std::vector<std::string> args;
  for (const Json& a : weekArgs()) args.push_back(a.dump());
  runText(state, "weekChecks", args);
}
BENCHMARK(BM_SeasonWeekChecks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump-checks") == 0) {
    Json weeks = Json::array();
    for (Json& w : weekArgs()) weeks.push_back(std::move(w));
    std::ofstream out(argv[2]);
    out << Json{{"plan", planArgs(0)}, {"moved", planArgs(1)}, {"weeks", weeks}}.dump();
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
