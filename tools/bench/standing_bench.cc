// How long the "Where I stand" dashboard takes to derive from the workspace:
// ten years of activities (5,000, the newest 1,000 runs with metrics: best
// efforts, drift, fade and a heart-rate histogram), two years of health days
// and a 52-week marathon season with a goal. The dashboard's calls are the
// training context (fitness and load model), the weekly actuals, the
// heart-rate analysis and zones card, the marathon estimate, the training
// profile and the recovery card. Timed cold (the first derivation on a fresh
// workspace holding the data), after one new activity, after one run's
// metrics arrive from the backlog, after the metrics are set again, and warm;
// and the season forecast after moving one block of the plan.
// `--dump-standing FILE` writes the JSON calls for standing_bench_wasm.mjs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/metrics/metrics_json.h"
#include "core/calendar/dates.h"
#include "core/dispatch/dispatcher.h"
#include "core/json.h"
#include "tools/bench/bench_season.h"

namespace {

using tarvolen::Json;
namespace calendar = tarvolen::calendar;
namespace metrics = tarvolen::metrics;
using tarvolen::bench::block;
using tarvolen::bench::weekOf;

// Ten years of activities (see the 3652 days below), so about one every 0.73 days.
constexpr int kActivities = 5000;
// Only the newest runs get metrics: makeInputs walks the ids from the end and skips rides until
// this many envelopes exist.
constexpr int kWithMetrics = 1000;
// Two years plus a day of health rows, from today back to today minus 730 days.
constexpr int kHealthDays = 731;

// A fixed-seed multiply-add generator wrapping at 2^32, so every run and every dump build the same
// data; adding or reordering a draw in makeInputs shifts every value drawn after it.
struct Lcg {
  std::uint32_t state = 4242;
  std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
  // The top 24 bits over 2^24, so the result lies in [0, 1), never reaching 1.
  double unit() { return (next() >> 8) / 16777216.0; }
};

// One dispatcher call prepared ahead: the function name and its arguments as JSON text, so the
// timed loops only pay for the call itself.
struct Call {
  std::string fn;
  std::string args;
};

// Every call the benchmarks and the dump send, built once by makeInputs.
struct Inputs {
  Call load;
  Call setMetrics;
  Call withActivity, withoutActivity;  // the activities with and without one new run
  Call addMetrics;
  // The dashboard's calls in order; BM_StandingCallAfterAdd and BM_StandingCallAfterActivity index
  // it with DenseRange(0, 6), so those ranges must match its seven entries.
  std::vector<Call> derive;
  Call moveThere, moveBack;
  Call forecast;
};

Json plan() {
  Json marathon{{"distance", "marathon"}};
  Json blocks = Json::array({
      block("b-base", "run", "base", -6, 8, 35, 50),
      block("b-volume", "run", "volume", 2, 8, 50, 70, marathon),
      block("b-threshold", "run", "threshold", 10, 6, 60, 70, marathon),
      block("b-build", "run", "build", 16, 10, 65, 85, marathon),
      block("b-taper", "run", "taper", 26, 2, 50, 40, marathon),
      block("b-recovery", "run", "recovery", 28, 2, 25, 25),
      block("b-speed", "run", "speed", 30, 8, 40, 55),
      block("b-maint", "run", "maintenance", 38, 14, 45, 45),
      block("c-ride", "ride", "cycling", 30, 12, 80, 140),
  });
  Json races = Json::array({Json{{"id", "r-m"}, {"name", "Spring marathon"}, {"date", "2026-07-19"},
                                 {"lane", "run"}, {"distanceM", 42195}, {"priority", "A"}}});
  // 11700 s is 3:15:00, matching the label.
  Json goals = Json::array(
      {Json{{"kind", "race"}, {"id", "g-m"}, {"label", "Sub 3:15"}, {"raceId", "r-m"}, {"targetTimeS", 11700}}});
  return Json{{"races", races}, {"goals", goals}, {"blocks", blocks},
              {"commute", {{"kmPerWeek", 30}, {"exceptions", Json::object()}}}};
}

// Draws activities, metrics and health days in that order from one generator, then serialises
// every call to text.
Inputs makeInputs() {
  Lcg rng;
  calendar::Day today = *calendar::parseDate(weekOf(0));
  Json rows = Json::array(), envelopes = Json::array(), health = Json::array();
  std::vector<std::pair<std::string, bool>> ids;
  const int days = 3652;
  for (int i = 0; i < kActivities; ++i) {
    // Spreads the activities evenly in date order: i = 0 gives today minus 3652 days, i = 4999
    // gives 4999 * 3652 / 5000 = 3651 in integer division, so yesterday.
    calendar::Day day = calendar::addDays(today, -days + i * days / kActivities);
    // About four in five activities are runs; the rest are rides.
    bool isRun = rng.next() % 5 != 0;
    // Runs are 6 to 26 km, rides 20 to 60 km.
    double km = isRun ? 6 + 20 * rng.unit() : 20 + 40 * rng.unit();
    std::string id = "garmin:" + std::to_string(100000 + i);
    rows.push_back(Json{{"id", id},
                        {"start_local", calendar::toIso(day) + "T07:00:00"},
                        {"sport_type", isRun ? "Run" : "Ride"},
                        {"name", isRun ? "Run" : "Ride"},
                        {"distance_m", km * 1000},
                        {"moving_time_s", km * (isRun ? 290 + 60 * rng.unit() : 120)},
                        {"avg_hr", 135 + 25 * rng.unit()}});
    // Kept in date order with the run flag, so the metrics loop can go from newest to oldest.
    ids.emplace_back(id, isRun);
  }
  // The same list with one evening run in the current week appended, for the new-activity
  // benchmarks.
  Json withNew = rows;
  withNew.push_back(Json{{"id", "garmin:200000"},
                         {"start_local", weekOf(0) + "T18:30:00"},
                         {"sport_type", "Run"},
                         {"name", "Evening run"},
                         {"distance_m", 10500},
                         {"moving_time_s", 3150},
                         {"avg_hr", 148}});
  int withMetrics = 0;
  // Stops at 1000 runs or when the ids run out; rides never get metrics.
  for (auto it = ids.rbegin(); it != ids.rend() && withMetrics < kWithMetrics; ++it) {
    if (!it->second) continue;
    ++withMetrics;
    metrics::ActivityMetrics m;
    m.durationS = 3600;
    m.distanceM = 12000;
    m.bestDistances = {{1000, 210 + 30 * rng.unit()}, {3000, 680 + 90 * rng.unit()}, {5000, 1170 + 150 * rng.unit()}};
    m.bestDurations = {{720, 2900 + 300 * rng.unit(), 165}, {1800, 6800 + 600 * rng.unit(), 160},
                       {3600, 12000 + 1000 * rng.unit(), 155}};
    m.decouplingPct = 2 + 8 * rng.unit();
    m.fadePct = -6 + 8 * rng.unit();
    metrics::HeartRateHistogram hist{120, std::vector<double>(70, 0)};
    // Each bin gets a value in [0, 60) floored to one decimal, e.g. a unit draw of 0.5 gives
    // floor(300) / 10 = 30.0.
    for (double& s : hist.s) s = std::floor(60 * rng.unit() * 10) / 10;
    m.hrHist = hist;
    // 175 to 194.
    m.hrMax5s = 175 + static_cast<int>(rng.next() % 20);
    // The metrics travel as JSON text inside the envelope, tagged with the activity id and the
    // current metrics version.
    envelopes.push_back(
        Json{{"activityId", it->first}, {"version", metrics::kMetricsVersion}, {"json", metrics::toJson(m).dump()}});
  }
  // Oldest day first: d = 730 gives today minus 730, d = 0 gives today.
  for (int d = kHealthDays - 1; d >= 0; --d) {
    health.push_back(Json{{"date", calendar::toIso(calendar::addDays(today, -d))},
                          {"restingHr", 46 + 6 * rng.unit()},
                          {"hrvNight", 55 + 15 * rng.unit()},
                          {"hrvWeekly", 60 + 5 * rng.unit()},
                          {"hrvStatus", "BALANCED"},
                          {"hrvLow", 52},
                          {"hrvHigh", 70},
                          {"sleepS", 6.5 * 3600 + 7200 * rng.unit()},
                          {"sleepScore", 60 + 30 * rng.unit()},
                          {"bodyBatteryMax", 60 + 40 * rng.unit()}});
  }
  Json p = plan();
  // Despite its name, this holds the b-threshold block.
  Json speed;
  for (const Json& b : p["blocks"])
    if (b["id"] == "b-threshold") speed = b;
  Json moved = speed;
  // The moved copy starts at weekOf(11); moveThere and moveBack swap before and after so they undo
  // each other.
  moved["startWeek"] = weekOf(11);
  Inputs in;
  // The activities and health days go in with the load; the metrics go in by the separate
  // setMetrics call.
  in.load = {"workspaceLoad", Json{{"today", weekOf(0)}, {"settings", {{"ref_time_s", "1148"}}}, {"plan", p},
                                   {"activities", rows}, {"healthDays", health}}.dump()};
  in.setMetrics = {"workspaceSetMetrics", Json{{"metrics", envelopes}}.dump()};
  in.withActivity = {"workspaceSetActivities", Json{{"activities", withNew}}.dump()};
  in.withoutActivity = {"workspaceSetActivities", Json{{"activities", rows}}.dump()};
  // The first envelope belongs to the newest run, so this re-sends one run's metrics.
  in.addMetrics = {"workspaceAddMetrics", envelopes.front().dump()};
  in.derive = {{"trainingContext", "{}"},
               {"weeklyActuals", "{}"},
               {"workspaceHeartRate", "{}"},
               {"workspaceHeartRateZonesCard", Json{{"pending", 0}}.dump()},
               {"workspaceMarathonEstimate", "{}"},
               {"workspaceTrainingProfile", Json{{"windowDays", 91}}.dump()},
               {"workspaceReadiness", Json{{"part", "all"}, {"period", "3M"}}.dump()}};
  in.moveThere = {"workspaceChange", Json{{"change", {{"kind", "block"}, {"before", speed}, {"after", moved}}}}.dump()};
  in.moveBack = {"workspaceChange", Json{{"change", {{"kind", "block"}, {"before", moved}, {"after", speed}}}}.dump()};
  in.forecast = {"workspaceSeasonForecast", "{}"};
  return in;
}

// Built once on first use and shared by every benchmark and the dump, so all see identical inputs.
const Inputs& inputs() {
  static const Inputs in = makeInputs();
  return in;
}

// Any reply not starting with the ok key aborts after printing up to 300 characters, since later
// calls would run on a broken workspace.
std::string call(const tarvolen::core::Dispatcher& core, const Call& c) {
  std::string reply = core.callText(c.fn, c.args);
  if (reply.compare(0, 6, "{\"ok\":") != 0) {
    std::fprintf(stderr, "%s: %.300s\n", c.fn.c_str(), reply.c_str());
    std::abort();
  }
  return reply;
}

// The load comes first, then the metrics for the activities it brought.
void loadInto(const tarvolen::core::Dispatcher& core) {
  call(core, inputs().load);
  call(core, inputs().setMetrics);
}

// One dispatcher loaded once and shared by the benchmarks below, so each sees the state the
// previous one left; those that add a run set the plain list back when done.
const tarvolen::core::Dispatcher& loaded() {
  static const tarvolen::core::Dispatcher instance;
  static const bool done = [] {
    loadInto(instance);
    return true;
  }();
  (void)done;
  return instance;
}

// All seven dashboard calls in order; DoNotOptimize keeps each reply from being discarded.
void deriveAll(const tarvolen::core::Dispatcher& core) {
  for (const Call& c : inputs().derive) benchmark::DoNotOptimize(call(core, c));
}

// With first set, that call and the full derivation are timed together; with nullptr only the
// derivation, the warm case.
void derive(benchmark::State& state, const Call* first) {
  const tarvolen::core::Dispatcher& core = loaded();
  for (auto _ : state) {
    if (first) benchmark::DoNotOptimize(call(core, *first));
    deriveAll(core);
  }
}

// The first derivation on a fresh workspace that holds the data (loaded and
// its metrics set, untimed).
void BM_StandingCold(benchmark::State& state) {
  // A fresh dispatcher per iteration; building, loading and destroying it stay outside the timing.
  for (auto _ : state) {
    state.PauseTiming();
    auto core = std::make_unique<tarvolen::core::Dispatcher>();
    loadInto(*core);
    state.ResumeTiming();
    deriveAll(*core);
    state.PauseTiming();
    core.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StandingCold)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every card after one new activity: the activities are set (untimed) with
// one run more than when the cards were last derived.
void BM_StandingAfterActivity(benchmark::State& state) {
  const tarvolen::core::Dispatcher& core = loaded();
  for (auto _ : state) {
    state.PauseTiming();
    // Sets the plain list and derives every card untimed so that the timed derivation sees exactly
    // one change, the new run.
    call(core, inputs().withoutActivity);
    deriveAll(core);
    call(core, inputs().withActivity);
    state.ResumeTiming();
    deriveAll(core);
  }
  // Restores the plain list so later benchmarks on the shared dispatcher start from the same data.
  call(core, inputs().withoutActivity);  // after the timed loop
}
BENCHMARK(BM_StandingAfterActivity)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same envelopes set again each iteration, timed together with the derivation.
void BM_StandingMetricsSet(benchmark::State& state) { derive(state, &inputs().setMetrics); }
BENCHMARK(BM_StandingMetricsSet)->Unit(benchmark::kMillisecond);

void BM_StandingAfterAdd(benchmark::State& state) { derive(state, &inputs().addMetrics); }
BENCHMARK(BM_StandingAfterAdd)->Unit(benchmark::kMillisecond);

void BM_StandingWarm(benchmark::State& state) { derive(state, nullptr); }
BENCHMARK(BM_StandingWarm)->Unit(benchmark::kMicrosecond);

// Each call of the dashboard once its revision moved on (after one run's
// metrics), to show where the time goes.
void BM_StandingCallAfterAdd(benchmark::State& state) {
  const tarvolen::core::Dispatcher& core = loaded();
  const Call& c = inputs().derive[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(c.fn);
  for (auto _ : state) {
    // The re-sent metrics are timed along with the chosen call.
    call(core, inputs().addMetrics);
    benchmark::DoNotOptimize(call(core, c));
  }
}
BENCHMARK(BM_StandingCallAfterAdd)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// Each call of the dashboard after one new activity (the other calls of the
// dashboard answered first, untimed), to show where the time goes.
void BM_StandingCallAfterActivity(benchmark::State& state) {
  const tarvolen::core::Dispatcher& core = loaded();
  const std::size_t timed = static_cast<std::size_t>(state.range(0));
  state.SetLabel(inputs().derive[timed].fn);
  for (auto _ : state) {
    state.PauseTiming();
    call(core, inputs().withoutActivity);
    deriveAll(core);
    call(core, inputs().withActivity);
    // The calls before the timed one answer untimed, so the timing holds only that call's own
    // share of the work.
    for (std::size_t k = 0; k < timed; ++k) call(core, inputs().derive[k]);
    state.ResumeTiming();
    benchmark::DoNotOptimize(call(core, inputs().derive[timed]));
  }
  call(core, inputs().withoutActivity);
}
BENCHMARK(BM_StandingCallAfterActivity)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SeasonForecastAfterBlockMove(benchmark::State& state) {
  const tarvolen::core::Dispatcher& core = loaded();
  // One untimed forecast first, so the first timed iteration measures a forecast after a move
  // rather than a first derivation.
  call(core, inputs().forecast);
  std::size_t i = 0;
  for (auto _ : state) {
    // Even iterations move the block there, odd ones back, so every iteration is a real change.
    call(core, i++ % 2 ? inputs().moveBack : inputs().moveThere);
    benchmark::DoNotOptimize(call(core, inputs().forecast));
  }
}
BENCHMARK(BM_SeasonForecastAfterBlockMove)->Unit(benchmark::kMillisecond);

Json callsJson(const std::vector<Call>& calls) {
  Json out = Json::array();
  // Args stay JSON text (a string), exactly as the benchmarks pass them to callText.
  for (const Call& c : calls) out.push_back(Json{{"fn", c.fn}, {"args", c.args}});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Dump mode writes every call group and exits without running benchmarks; single calls are
  // wrapped in one-element arrays so every group has the same shape.
  if (argc == 3 && std::strcmp(argv[1], "--dump-standing") == 0) {
    const Inputs& in = inputs();
    std::ofstream out(argv[2]);
    out << Json{{"load", callsJson({in.load})},
                {"setMetrics", callsJson({in.setMetrics})},
                {"addMetrics", callsJson({in.addMetrics})},
                {"withActivity", callsJson({in.withActivity})},
                {"withoutActivity", callsJson({in.withoutActivity})},
                {"derive", callsJson(in.derive)},
                {"moveThere", callsJson({in.moveThere})},
                {"moveBack", callsJson({in.moveBack})},
                {"forecast", callsJson({in.forecast})}}
               .dump();
    // Nonzero when the file could not be opened or written.
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
