// How long one season of derived data takes natively: every week of a 52-week
// plan generated with its sessions and their loads one call per week (the old
// path), the same season from the workspace (cold, after moving one block,
// after editing one week), and a year of activities turned into the load
// summary. Each figure is the median of 15 repetitions. `--dump-season FILE` writes the same inputs as
// JSON for the wasm benchmark (season_bench_wasm.mjs), so both time the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/calendar/dates.h"
#include "core/dispatch/dispatcher.h"
#include "core/json.h"
#include "tools/bench/bench_season.h"

namespace {

using tarvolen::Json;

using namespace tarvolen::bench;

// A marathon season in the run lane, a cycling block beside it and a commute.
Json seasonPlan() {
  Json marathon{{"distance", "marathon"}};
  Json tenK{{"distance", "10k"}};
  Json blocks = Json::array({
      block("b-base", "run", "base", 0, 8, 35, 50),
      block("b-volume", "run", "volume", 8, 8, 50, 70, marathon),
      block("b-build", "run", "build", 16, 10, 65, 85, marathon),
      block("b-taper", "run", "taper", 26, 2, 50, 40, marathon),
      block("b-recovery", "run", "recovery", 28, 2, 25, 25),
      block("b-speed", "run", "speed", 30, 8, 40, 55, tenK),
      block("b-threshold", "run", "threshold", 38, 8, 50, 60, tenK),
      block("b-maint", "run", "maintenance", 46, 4, 45, 45),
      block("b-off", "run", "offSeason", 50, 2, 20, 20),
      block("c-ride", "ride", "cycling", 30, 12, 80, 140),
  });
  Json races = Json::array({
      Json{{"id", "r-m"}, {"name", "Spring marathon"}, {"date", "2026-07-19"}, {"lane", "run"}, {"distanceM", 42195},
           {"priority", "A"}},
      Json{{"id", "r-10"}, {"name", "Autumn 10K"}, {"date", "2026-11-01"}, {"lane", "run"}, {"distanceM", 10000},
           {"priority", "B"}},
  });
  return Json{{"races", races},
              {"goals", Json::array()},
              {"blocks", blocks},
              {"commute", {{"kmPerWeek", 40}, {"exceptions", Json::object()}}}};
}

// A year of training: a run on six days a week, a longer one on Sundays, rides twice a week.
Json yearOfActivities() {
  Json list = Json::array();
  for (int d = 0; d < 364; ++d) {
    auto day = tarvolen::calendar::addDays(*tarvolen::calendar::parseDate(kSeasonStart), d);
    std::string date = tarvolen::calendar::toIso(day);
    int weekday = tarvolen::calendar::weekdayIndex(day);
    if (weekday != 0) {
      double km = weekday == 6 ? 22 : 8 + weekday;
      list.push_back(Json{{"id", "run-" + date}, {"startLocal", date + "T07:00:00"}, {"sourceSportType", "Run"},
                          {"distanceM", km * 1000}, {"movingTimeS", km * 330}, {"avgSpeedMps", 1000.0 / 330},
                          {"relativeEffort", km * 5.5}, {"effortSource", "strava"}});
    }
    if (weekday == 2 || weekday == 5) {
      list.push_back(Json{{"id", "ride-" + date}, {"startLocal", date + "T17:00:00"}, {"sourceSportType", "Ride"},
                          {"distanceM", 40000}, {"movingTimeS", 5400}, {"avgSpeedMps", 7.4}, {"isCommute", weekday == 2}});
    }
  }
  return list;
}

// What the workspace benchmarks send: the load, two positions of one block and
// two versions of one week's edits, so that each run really changes something.
Json workspaceInputs(const Json& plan) {
  Json speed;
  for (const Json& b : plan["blocks"])
    if (b["id"] == "b-speed") speed = b;
  Json moved = speed;
  moved["startWeek"] = weekOf(31);
  std::string week = weekOf(10);
  Json plain{{"weekStart", week}, {"sessions", Json::object()}, {"added", Json::array()}};
  Json edited = plain;
  edited["sessions"][week + ":run:2:easy"] = Json{{"km", 12}};
  return Json{{"load", {{"today", weekOf(0)}, {"settings", {{"gym_per_week", "1"}}}, {"plan", plan}}},
              {"moveThere", {{"change", {{"kind", "block"}, {"before", speed}, {"after", moved}}}}},
              {"moveBack", {{"change", {{"kind", "block"}, {"before", moved}, {"after", speed}}}}},
              {"edit", {{"change", {{"kind", "weekEdits"}, {"before", plain}, {"after", edited}}}}},
              {"unedit", {{"change", {{"kind", "weekEdits"}, {"before", edited}, {"after", plain}}}}}};
}

Json seasonInputs() {
  Json tests = Json::array();
  return Json{{"plan", seasonPlan()},
              {"workspace", workspaceInputs(seasonPlan())},
              {"context", {{"vdot", 48}, {"model", Json::object()}, {"testWeeks", Json::array()}, {"gymPerWeek", 1}}},
              {"weeks", [] {
                 Json w = Json::array();
                 for (int i = 0; i < kSeasonWeeks; ++i) w.push_back(weekOf(i));
                 return w;
               }()},
              {"activities", yearOfActivities()},
              {"asOf", tarvolen::calendar::toIso(
                           tarvolen::calendar::addDays(*tarvolen::calendar::parseDate(kSeasonStart), 363))}};
}

// The season's fitness-test weeks first (they shape the weeks), then every week.
void BM_SeasonWeeks(benchmark::State& state) {
  const Json inputs = seasonInputs();
  Json context = inputs["context"];
  auto tests = dispatcher().call("scheduleTestWeeks", Json{{"plan", inputs["plan"]}, {"today", weekOf(0)}});
  if (!tests) {
    state.SkipWithError(tests.error().c_str());
    return;
  }
  context["testWeeks"] = *tests;
  std::vector<std::string> weekArgs;
  for (const Json& w : inputs["weeks"]) {
    weekArgs.push_back(Json{{"plan", inputs["plan"]}, {"date", w}, {"context", context}}.dump());
  }
  std::size_t sessions = 0;
  for (auto _ : state) {
    sessions = 0;
    for (const std::string& args : weekArgs) {
      std::string reply = dispatcher().callText("generateWeek", args);
      if (reply.compare(0, 7, "{\"ok\":[") != 0) {
        state.SkipWithError(reply.c_str());
        return;
      }
      sessions += reply.size();
      benchmark::DoNotOptimize(reply);
    }
  }
  state.counters["replyBytes"] = static_cast<double>(sessions);
}
BENCHMARK(BM_SeasonWeeks)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

std::string call(benchmark::State& state, const char* name, const std::string& args) {
  std::string reply = dispatcher().callText(name, args);
  if (reply.compare(0, 6, "{\"ok\":") != 0) state.SkipWithError(reply.c_str());
  return reply;
}

// (1) A cold workspace: the season loaded and every week derived for the summary.
void BM_WorkspaceSeasonCold(benchmark::State& state) {
  const Json inputs = seasonInputs()["workspace"];
  const std::string load = inputs["load"].dump();
  std::size_t bytes = 0;
  for (auto _ : state) {
    call(state, "workspaceLoad", load);
    bytes = call(state, "seasonSummary", "{}").size();
  }
  state.counters["replyBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkspaceSeasonCold)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// (2) and (3): one change, then the summary again. Each run changes it back
// the next time, so every run moves the block (or edits the week).
void changeThenSummary(benchmark::State& state, const char* there, const char* back) {
  const Json inputs = seasonInputs()["workspace"];
  const std::string changes[] = {inputs[there].dump(), inputs[back].dump()};
  call(state, "workspaceLoad", inputs["load"].dump());
  call(state, "seasonSummary", "{}");
  std::size_t bytes = 0, i = 0;
  for (auto _ : state) {
    call(state, "workspaceChange", changes[i++ % 2]);
    bytes = call(state, "seasonSummary", "{}").size();
  }
  state.counters["replyBytes"] = static_cast<double>(bytes);
}

void BM_WorkspaceAfterBlockMove(benchmark::State& state) { changeThenSummary(state, "moveThere", "moveBack"); }
BENCHMARK(BM_WorkspaceAfterBlockMove)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_WorkspaceAfterWeekEdit(benchmark::State& state) { changeThenSummary(state, "edit", "unedit"); }
BENCHMARK(BM_WorkspaceAfterWeekEdit)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The sessions of the ten weeks a view shows, from a warm workspace.
void BM_WorkspaceTenWeeks(benchmark::State& state) {
  const Json inputs = seasonInputs()["workspace"];
  call(state, "workspaceLoad", inputs["load"].dump());
  const std::string args = Json{{"from", weekOf(20)}, {"count", 10}}.dump();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = call(state, "workspaceWeeks", args).size();
  state.counters["replyBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkspaceTenWeeks)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_YearLoadSummary(benchmark::State& state) {
  const Json inputs = seasonInputs();
  std::string args = Json{{"activities", inputs["activities"]}, {"date", inputs["asOf"]}}.dump();
  for (auto _ : state) {
    std::string reply = dispatcher().callText("loadSummary", args);
    if (reply.compare(0, 6, "{\"ok\":") != 0) {
      state.SkipWithError(reply.c_str());
      return;
    }
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_YearLoadSummary)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump-season") == 0) {
    std::ofstream out(argv[2]);
    out << seasonInputs().dump();
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
