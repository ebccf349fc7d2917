// How long the performance analyses take natively: the heart-rate analysis
// (threshold tests, maximum, both cards with easy drift and time in zones) and
// the current fitness over ten years of activities (5,000, of which 1,000 runs
// have metrics), and one 3-hour run against its planned session with its km
// splits and run trace. Each is timed as typed calls (what the workspace runs
// and caches) and through the dispatcher's JSON face (what the UI calls); the
// run also with its file opened in the workspace and named by activity id.
// The heart-rate analysis is also timed from the workspace: cold (the 1,000
// stored metrics records set, then the analysis and both cards derived), after
// one record added by the metrics backlog, and warm (kept, nothing changed).
// `--dump-analysis FILE` writes the JSON calls for analysis_bench_wasm.mjs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/analysis/decoding/base64_bytes.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/heart_rate/time_in_zones_card.h"
#include "core/analysis/heart_rate/zones_card.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/metrics/metrics_json.h"
#include "core/analysis/planned_vs_done/compare_run.h"
#include "core/analysis/planned_vs_done/splits_trace.h"
#include "core/model/workout_json.h"
#include "core/records/fitness_test.h"
#include "core/records/plan_json.h"
#include "tools/bench/bench_season.h"
#include "tools/bench/synthetic_activity.h"

namespace {

using tarvolen::Json;
namespace calendar = tarvolen::calendar;
namespace hr = tarvolen::heart_rate;
namespace load = tarvolen::load;
namespace metrics = tarvolen::metrics;
namespace model = tarvolen::model;
namespace records = tarvolen::records;
namespace pvd = tarvolen::planned_vs_done;
namespace decoding = tarvolen::decoding;
using tarvolen::bench::dispatcher;

// Size of the synthetic history; the metrics loop below stops once kWithMetrics runs, counted from
// the newest, have a record.
constexpr int kActivities = 5000;
constexpr int kWithMetrics = 1000;
// Every date in the history, the tests and the long run is counted back from this fixed day, so
// the typed, JSON and dumped inputs describe the same calendar.
constexpr const char* kToday = "2026-12-14";
// One VDOT for the whole file: it sets the easy pace passed to the zones card and is sent with
// every comparison and detail call.
constexpr double kVdot = 50;

// A small fixed generator: the same history on every machine and in both builds.
struct Lcg {
  // A fixed seed, so every run of the benchmark builds the same history.
  std::uint32_t state = 12345;
  // Linear congruential step; the multiply and add wrap modulo 2^32 because the arithmetic is on
  // uint32_t, where overflow is defined.
  std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
  // Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1): a next() of
  // 0xFFFFFFFF gives 16777215 / 16777216, just under 1.
  double unit() { return (next() >> 8) / 16777216.0; }
};

// Holds the metrics both as typed records and as their JSON text, so the typed and JSON benchmarks
// read the same 1,000 records.
struct History {
  std::vector<load::Activity> activities;
  hr::MetricsCache metrics;
  Json metricsJson = Json::object();
  std::vector<records::FitnessTest> tests;
  std::vector<records::Race> races;
};

// 5,000 activities over the ten years to today, four in five of them runs;
// the newest 1,000 runs have metrics with a heart-rate histogram, every 40th
// run is a 30′ test, and every 100th is a race with a result.
const History& history() {
  // Built once on first use and kept for the process; later calls return the same object without
  // drawing from the generator again.
  static const History h = [] {
    History out;
    Lcg rng;
    calendar::Day today = *calendar::parseDate(kToday);
    // Ten years in days; the activities are spread evenly over this span.
    const int days = 3652;
    for (int i = 0; i < kActivities; ++i) {
      // Multiplying before dividing keeps the spacing: days / kActivities alone is 0 in integer
      // arithmetic. For i = 0 the day is today − 3652, for i = 4999 it is today − 3651
      // (4999·3652/5000 truncates to 3651), so the list runs oldest first.
      calendar::Day day = calendar::addDays(today, -days + i * days / kActivities);
      load::Activity a;
      a.id = "garmin:" + std::to_string(100000 + i);
      a.startLocal = calendar::toIso(day) + "T07:00:00";
      // One draw in five is divisible by 5, so about a fifth of the activities become rides.
      bool isRun = rng.next() % 5 != 0;
      a.sport = isRun ? load::SportGroup::Run : load::SportGroup::Ride;
      a.sourceSportType = isRun ? "Run" : "Ride";
      // Runs are 6 to 20 km and rides 20 to 60 km.
      double km = isRun ? 6 + 14 * rng.unit() : 20 + 40 * rng.unit();
      a.distanceM = km * 1000;
      // Runs take 300 to 360 s per km, rides a flat 120 s per km.
      a.movingTimeS = km * (isRun ? 300 + 60 * rng.unit() : 120);
      // The test name depends on the index, not on a count of runs, so a ride at an index
      // divisible by 40 is still named "Ride".
      a.name = isRun && i % 40 == 0 ? "30' Test" : isRun ? "Easy run" : "Ride";
      a.avgHr = 130 + 30 * rng.unit();
      out.activities.push_back(a);
      // The race's result time draws from the generator only when a race is made, so which
      // activities become races changes every draw after it.
      if (isRun && i % 100 == 1)
        out.races.push_back({.id = "r-" + std::to_string(i), .name = "Race " + std::to_string(i),
                             .date = calendar::toIso(day), .lane = "run", .distanceM = 10000,
                             .priority = "B", .resultTimeS = 2400 + 300 * rng.unit()});
    }
    int withMetrics = 0;
    // Walks from the newest activity backwards, skipping rides, until 1,000 runs have a record;
    // older runs have none.
    for (auto a = out.activities.rbegin(); a != out.activities.rend() && withMetrics < kWithMetrics; ++a) {
      if (a->sport != load::SportGroup::Run) continue;
      ++withMetrics;
      metrics::ActivityMetrics m;
      m.durationS = a->movingTimeS;
      m.distanceM = a->distanceM;
      // Seventy histogram values, each drawn in [0, 60) and floored to one decimal: a draw of
      // 0.7062 gives 423.72, floored to 423, so 42.3.
      metrics::HeartRateHistogram hist{120, std::vector<double>(70, 0)};
      for (double& s : hist.s) s = std::floor(60 * rng.unit() * 10) / 10;
      m.hrHist = hist;
      // Between 175 and 194.
      m.hrMax5s = 175 + static_cast<int>(rng.next() % 20);
      // Only runs named as a 30′ test carry a best-30 block, so tests can only be found among the
      // newest 1,000 runs.
      if (a->name == "30' Test") m.best30 = metrics::Best30{600, 7500, 165 + 10 * rng.unit()};
      // The JSON copy is written before the move on the next line; after the move m can no longer
      // be read.
      out.metricsJson[a->id] = metrics::toJson(m);
      out.metrics.emplace(a->id, std::move(m));
    }
    // Forty stored tests, 90 days apart from 3,600 days back, so the last one is 90 days before
    // today; distances rise 20 m per test, from 7,000 to 7,780 m.
    for (int i = 0; i < 40; ++i)
      out.tests.push_back({.id = "t-" + std::to_string(i),
                           .date = calendar::toIso(calendar::addDays(today, -3600 + 90 * i)),
                           .distanceM = 7000 + 20.0 * i,
                           .durationS = 1800,
                           .avgHrLast20 = 168});
    return out;
  }();
  return h;
}

// Threshold tests found in the history, with both trailing arguments left empty.
std::vector<hr::ThresholdTest> detected(const History& h) {
  return hr::detectThresholdTests(h.activities, h.metrics, {}, {});
}

// Each iteration repeats the whole chain: tests found, measured maximum, then both cards built
// from those same tests and maximum.
void BM_HeartRateAnalysisTyped(benchmark::State& state) {
  const History& h = history();
  for (auto _ : state) {
    std::vector<hr::ThresholdTest> tests = detected(h);
    std::optional<hr::MeasuredMaxHr> max = hr::measuredMaxHr(h.activities, h.metrics);
    Json zones = hr::zonesCard({.activities = h.activities, .metrics = &h.metrics, .detected = tests,
                                .excluded = {}, .measuredMax = max, .hrMaxSetting = "", .pending = 0,
                                .easyFastPace = model::zonePaces(kVdot).of(model::Zone::E).fast,
                                .today = kToday, .races = h.races});
    // The time-in-zones card takes only the maximum's bpm, or nothing when no maximum was
    // measured.
    Json time = hr::timeInZonesCard({.activities = h.activities, .metrics = &h.metrics, .tests = tests,
                                     .measuredMax = max ? std::optional<int>(max->bpm) : std::nullopt,
                                     .today = kToday, .weeks = 12, .blockKind = model::BlockKind::Base,
                                     .blockName = "Base"});
    benchmark::DoNotOptimize(zones);
    benchmark::DoNotOptimize(time);
  }
}
BENCHMARK(BM_HeartRateAnalysisTyped)->Unit(benchmark::kMillisecond);

void BM_CurrentFitnessTyped(benchmark::State& state) {
  const History& h = history();
  // The reference result is read once from a settings map holding only ref_time_s, so the loop
  // times currentFitness alone.
  tarvolen::fitness::ReferenceResult ref = tarvolen::fitness::referenceResult({{"ref_time_s", "1148"}});
  for (auto _ : state) benchmark::DoNotOptimize(tarvolen::fitness::currentFitness(h.tests, ref, kToday, h.races));
}
BENCHMARK(BM_CurrentFitnessTyped)->Unit(benchmark::kMicrosecond);

// A 3-hour run sampled every second (with a few pauses), lapped every km,
// against a long run with marathon-pace blocks. The file is a FIT file as a
// watch writes it (`bytes`), decoded once for the typed and JSON calls and
// opened in the workspace for the calls by activity id.
struct LongRun {
  tarvolen::bench::Bytes bytes;
  decoding::DecodedActivity file;
  load::Activity activity;
  model::PlannedSession session;
};

const LongRun& longRun() {
  // Built once; the FIT bytes are encoded and then decoded here, outside any timing loop.
  static const LongRun r = [] {
    LongRun out;
    Lcg rng;
    double d = 0;
    std::vector<tarvolen::bench::SyntheticSample> samples;
    // One sample per second for three hours, t = 0 to 10,800.
    for (int t = 0; t <= 10800; ++t) {
      // At t = 900, 2700, 4500, 6300, 8100 and 9900 the clock jumps 30 s, leaving six gaps; t is
      // 930 after the jump, so the same stop is not taken twice.
      if (t % 1800 == 900) t += 30;  // a drink stop
      // Twenty-minute blocks, every third one faster: t from 2,400 to 3,599, 6,000 to 7,199 and
      // 9,600 to 10,799 run at 3.9 m/s, the rest at 3.3 m/s.
      double speed = (t / 1200) % 3 == 2 ? 3.9 : 3.3;
      // Each sample adds the speed with ±5% jitter, so the recorded speed and the distance gained
      // per second differ a little.
      d += speed * (0.95 + 0.1 * rng.unit());
      samples.push_back({.t = static_cast<std::uint32_t>(t), .distanceM = d, .speedMps = speed,
                         .hr = 140 + static_cast<int>(20 * rng.unit()), .altitudeM = 50 + 10 * std::sin(t / 600.0)});
    }
    std::vector<tarvolen::bench::SyntheticLap> laps;
    // One lap per whole km covered; each lap gets a fixed 280 s and 1,000 m, not values taken from
    // the samples.
    for (int k = 0; k < static_cast<int>(d / 1000); ++k)
      laps.push_back({.startT = static_cast<std::uint32_t>(k * 280), .timerS = 280, .distanceM = 1000, .avgHr = 150});
    out.bytes = tarvolen::bench::fitFile(samples, laps, tarvolen::bench::kFitRunning);
    // If decoding fails the run holds an empty decoded file, and the benchmarks go on with it
    // instead of stopping.
    out.file = decoding::decodeActivityFile(out.bytes).value_or(decoding::DecodedActivity{});
    out.activity.id = "garmin:long";
    out.activity.startLocal = std::string(kToday) + "T07:00:00";
    out.activity.sport = load::SportGroup::Run;
    out.activity.distanceM = d;
    // The moving time is the full three hours even though the samples skip the stops.
    out.activity.movingTimeS = 10800;
    // Three repeats of 8 km easy and 4 km at marathon pace make 36 km, the same as the session's
    // km.
    model::RepeatGroup blocks{3,
                              {model::WorkoutStep{model::StepKind::Steady, model::Zone::E, model::StepAmount::metres(8000)},
                               model::WorkoutStep{model::StepKind::Work, model::Zone::M, model::StepAmount::metres(4000)}}};
    out.session.id = std::string(kToday) + ":run:6:long";
    out.session.date = kToday;
    out.session.plannedDate = kToday;
    out.session.type = model::SessionKind::Long;
    out.session.title = "Long run";
    out.session.km = 36;
    out.session.durationS = 11000;
    out.session.load = 250;
    out.session.workout = model::Workout{{blocks}};
    return out;
  }();
  return r;
}

// The distance series is rebuilt inside the loop, so its cost is part of each timing.
void BM_CompareRunTyped(benchmark::State& state) {
  const LongRun& r = longRun();
  for (auto _ : state) {
    std::vector<decoding::DistancePoint> series = decoding::distanceSeries(r.file.records);
    benchmark::DoNotOptimize(pvd::compareRun(r.session, r.activity, &r.file, kVdot));
    benchmark::DoNotOptimize(pvd::kmSplits(series));
    benchmark::DoNotOptimize(pvd::runTrace(series));
  }
}
BENCHMARK(BM_CompareRunTyped)->Unit(benchmark::kMicrosecond);

// The JSON calls: name and argument text.
struct Call {
  std::string fn;
  std::string args;
};

// The tests are found once here through the dispatcher, outside timing, to give the time-in-zones
// call its tests argument; if that call fails an empty array is sent.
std::vector<Call> heartRateCalls() {
  const History& h = history();
  Json activities = load::toJson(h.activities);
  Json testDates = Json::array();
  auto detectedReply = dispatcher().call("detectThresholdTests", Json{{"activities", activities}, {"metrics", h.metricsJson}});
  Json detectedJson = detectedReply ? *detectedReply : Json::array();
  // Arguments are dumped to text here, so each timed call includes parsing them and writing the
  // reply.
  return {
      {"detectThresholdTests", Json{{"activities", activities}, {"metrics", h.metricsJson}, {"testDates", testDates}}.dump()},
      {"heartRateZonesCard", Json{{"activities", activities}, {"metrics", h.metricsJson}, {"testDates", testDates},
                                  {"excludedSetting", "[]"}, {"hrMax", ""}, {"pending", 0}, {"vdot", kVdot},
                                  {"today", kToday}, {"races", Json::array()}}.dump()},
      {"timeInZonesCard", Json{{"activities", activities}, {"metrics", h.metricsJson}, {"tests", detectedJson},
                               {"today", kToday}, {"weeks", 12}, {"blockKind", "base"}, {"blockName", "Base"}}.dump()},
  };
}

std::vector<Call> fitnessCalls() {
  const History& h = history();
  Json tests = Json::array(), races = Json::array();
  for (const auto& t : h.tests) tests.push_back(records::toJson(t));
  for (const auto& r : h.races) races.push_back(records::toJson(r));
  // Uses the same 1,148 s as the typed benchmark's ref_time_s setting, with a distance and date
  // alongside.
  Json ref{{"date", "2026-11-04"}, {"distanceM", 5000}, {"timeS", 1148}, {"label", "5K reference result"}, {"placeholder", false}};
  return {{"currentFitness", Json{{"tests", tests}, {"reference", ref}, {"races", races}, {"today", kToday}}.dump()}};
}

// The decoded file as the core answers it to the UI.
Json fileJson(const decoding::DecodedActivity& file) { return Json::parse(decoding::decodedActivityText(file)); }

// The file goes in whole to compareRun, while the splits and trace get only its records as their
// samples.
std::vector<Call> compareCalls() {
  const LongRun& r = longRun();
  Json file = fileJson(r.file);
  // A reference into file, which lives until the return; the Json values built below take their
  // own copies.
  const Json& samples = file["records"];
  return {
      {"compareRun", Json{{"session", model::toJson(r.session)}, {"activity", load::toJson(r.activity)},
                          {"file", file}, {"vdot", kVdot}}.dump()},
      {"kmSplits", Json{{"samples", samples}}.dump()},
      {"runTrace", Json{{"samples", samples}}.dump()},
  };
}

// The detail card's one call: the comparison, splits and trace from one read of the file.
std::vector<Call> detailCalls() {
  // One call that carries the whole decoded file.
  const LongRun& r = longRun();
  return {{"activityDetail", Json{{"activity", load::toJson(r.activity)}, {"session", model::toJson(r.session)},
                                  {"vdot", kVdot}, {"hasFile", true}, {"file", fileJson(r.file)}}.dump()}};
}

// The workspace loaded with the ten years of activities; the metrics as
// `list_activity_metrics` answers them; the calls that read the analysis.
struct WorkspaceCalls {
  Call load;
  Call setMetrics;
  Call addMetrics;  // one run's record, as the backlog adds it
  std::vector<Call> derive;
};

// Activities are written as stored rows with snake_case keys; a missing average heart rate becomes
// JSON null.
WorkspaceCalls workspaceCalls() {
  const History& h = history();
  Json rows = Json::array();
  for (const load::Activity& a : h.activities)
    rows.push_back(Json{{"id", a.id}, {"start_local", a.startLocal}, {"sport_type", a.sourceSportType},
                        {"name", a.name}, {"distance_m", a.distanceM}, {"moving_time_s", a.movingTimeS},
                        {"avg_hr", a.avgHr ? Json(*a.avgHr) : Json()}});
  Json tests = Json::array();
  for (const auto& t : h.tests) tests.push_back(records::toJson(t));
  // A plan with a single base block and no races or goals, as the workspace load expects it.
  Json plan{{"races", Json::array()}, {"goals", Json::array()},
            {"blocks", Json::array({Json{{"id", "b-base"}, {"lane", "run"}, {"kind", "base"}, {"name", "Base"},
                                         {"startWeek", "2026-11-30"}, {"weeks", 8}, {"startKm", 40}, {"peakKm", 55},
                                         {"cutbackEvery", 4}, {"cutbackFactor", 0.8}, {"overrides", Json::object()}}})},
            {"commute", {{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
  Json envelopes = Json::array();
  // One envelope per metrics record: the id, the metrics version and the record as text.
  for (const auto& [id, m] : h.metricsJson.items())
    envelopes.push_back(Json{{"activityId", id}, {"version", metrics::kMetricsVersion}, {"json", m.dump()}});
  // The last envelope of the set, sent again on its own by the after-add benchmark.
  Json one = envelopes.back();
  // The derive calls read the heart-rate analysis and both cards from what the load and metrics
  // calls left in the workspace.
  return {{"workspaceLoad", Json{{"today", kToday}, {"settings", {{"ref_time_s", "1148"}}}, {"plan", plan},
                                 {"fitnessTests", tests}, {"activities", rows}}.dump()},
          {"workspaceSetMetrics", Json{{"metrics", envelopes}}.dump()},
          {"workspaceAddMetrics", one.dump()},
          {{"workspaceHeartRate", "{}"},
           {"workspaceHeartRateZonesCard", Json{{"pending", 0}}.dump()},
           {"workspaceTimeInZonesCard", Json{{"weeks", 12}}.dump()}}};
}

// The same run through the workspace: its file opened once (`open`), then the
// comparison, splits and trace, and the detail card, by activity id.
constexpr const char* kHeldId = "garmin:long";

// The FIT bytes travel base64-encoded inside the JSON arguments.
std::vector<Call> openCalls() {
  return {{"workspaceOpenActivity",
           Json{{"id", kHeldId}, {"bytes", decoding::encodeBase64(longRun().bytes)}}.dump()}};
}

std::vector<Call> compareHeldCalls() {
  const LongRun& r = longRun();
  return {
      {"compareRun", Json{{"session", model::toJson(r.session)}, {"activity", load::toJson(r.activity)},
                          {"activityId", kHeldId}, {"vdot", kVdot}}.dump()},
      {"kmSplits", Json{{"activityId", kHeldId}}.dump()},
      {"runTrace", Json{{"activityId", kHeldId}}.dump()},
  };
}

std::vector<Call> detailHeldCalls() {
  const LongRun& r = longRun();
  return {{"activityDetail", Json{{"activity", load::toJson(r.activity)}, {"session", model::toJson(r.session)},
                                  {"vdot", kVdot}, {"hasFile", true}, {"activityId", kHeldId}}.dump()}};
}

// Sends every call in order on each iteration through the shared dispatcher; replies are kept from
// being optimised away but not checked.
void runCalls(benchmark::State& state, const std::vector<Call>& calls) {
  for (auto _ : state)
    for (const Call& c : calls) benchmark::DoNotOptimize(dispatcher().callText(c.fn, c.args));
}

void BM_HeartRateAnalysisJson(benchmark::State& state) { runCalls(state, heartRateCalls()); }
BENCHMARK(BM_HeartRateAnalysisJson)->Unit(benchmark::kMillisecond);

void BM_CurrentFitnessJson(benchmark::State& state) { runCalls(state, fitnessCalls()); }
BENCHMARK(BM_CurrentFitnessJson)->Unit(benchmark::kMicrosecond);

void BM_CompareRunJson(benchmark::State& state) { runCalls(state, compareCalls()); }
BENCHMARK(BM_CompareRunJson)->Unit(benchmark::kMillisecond);

void BM_ActivityDetailJson(benchmark::State& state) { runCalls(state, detailCalls()); }
BENCHMARK(BM_ActivityDetailJson)->Unit(benchmark::kMillisecond);

// A dispatcher of its own, loaded with the history and its metrics.
const tarvolen::core::Dispatcher& loadedWorkspace() {
  // A dispatcher of its own, so the workspace state it holds stays apart from the shared
  // dispatcher the other benchmarks use.
  static const tarvolen::core::Dispatcher instance;
  // Loads once; only the first bytes of each reply are checked, and if either does not start with
  // {"ok" the process aborts rather than timing an empty workspace.
  static const bool loaded = [] {
    WorkspaceCalls w = workspaceCalls();
    return instance.callText(w.load.fn, w.load.args).starts_with("{\"ok\"") &&
           instance.callText(w.setMetrics.fn, w.setMetrics.args).starts_with("{\"ok\"");
  }();
  if (!loaded) std::abort();
  return instance;
}

// With first set, that call runs before the derive calls in every iteration; with null only the
// derive calls run.
void runWorkspace(benchmark::State& state, const Call* first) {
  const tarvolen::core::Dispatcher& core = loadedWorkspace();
  // Built once and shared by every workspace benchmark.
  static const WorkspaceCalls w = workspaceCalls();
  for (auto _ : state) {
    if (first) benchmark::DoNotOptimize(core.callText(first->fn, first->args));
    for (const Call& c : w.derive) benchmark::DoNotOptimize(core.callText(c.fn, c.args));
  }
}

// Each iteration sets all 1,000 records again before deriving, so every derive starts from a
// changed set.
void BM_WorkspaceHeartRateCold(benchmark::State& state) {
  static const WorkspaceCalls w = workspaceCalls();
  runWorkspace(state, &w.setMetrics);
}
BENCHMARK(BM_WorkspaceHeartRateCold)->Unit(benchmark::kMillisecond);

// Each iteration re-sends the one record before deriving.
void BM_WorkspaceHeartRateAfterAdd(benchmark::State& state) {
  static const WorkspaceCalls w = workspaceCalls();
  runWorkspace(state, &w.addMetrics);
}
BENCHMARK(BM_WorkspaceHeartRateAfterAdd)->Unit(benchmark::kMillisecond);

// Nothing changes between iterations, so the derive calls can answer from what the workspace kept.
void BM_WorkspaceHeartRateWarm(benchmark::State& state) { runWorkspace(state, nullptr); }
BENCHMARK(BM_WorkspaceHeartRateWarm)->Unit(benchmark::kMicrosecond);

void BM_OpenActivity(benchmark::State& state) { runCalls(state, openCalls()); }
BENCHMARK(BM_OpenActivity)->Unit(benchmark::kMillisecond);

void BM_CompareRunHeld(benchmark::State& state) {
  // Opens the file once, before timing, on the same shared dispatcher the calls by id go to; the
  // reply is ignored.
  for (const Call& c : openCalls()) dispatcher().callText(c.fn, c.args);
  runCalls(state, compareHeldCalls());
}
BENCHMARK(BM_CompareRunHeld)->Unit(benchmark::kMillisecond);

// The comparison alone, by id: what the week view asks for a run it lists.
void BM_CompareRunOneHeld(benchmark::State& state) {
  for (const Call& c : openCalls()) dispatcher().callText(c.fn, c.args);
  runCalls(state, {compareHeldCalls().front()});
}
BENCHMARK(BM_CompareRunOneHeld)->Unit(benchmark::kMicrosecond);

void BM_ActivityDetailHeld(benchmark::State& state) {
  for (const Call& c : openCalls()) dispatcher().callText(c.fn, c.args);
  runCalls(state, detailHeldCalls());
}
BENCHMARK(BM_ActivityDetailHeld)->Unit(benchmark::kMillisecond);

// Each call as an object with its name and its argument text, in the order given.
Json callsJson(const std::vector<Call>& calls) {
  Json out = Json::array();
  for (const Call& c : calls) out.push_back(Json{{"fn", c.fn}, {"args", c.args}});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Dump mode needs exactly the flag and a file name; anything else runs the benchmarks.
  if (argc == 3 && std::strcmp(argv[1], "--dump-analysis") == 0) {
    std::ofstream out(argv[2]);
    out << Json{{"heartRate", callsJson(heartRateCalls())},
                {"fitness", callsJson(fitnessCalls())},
                {"compare", callsJson(compareCalls())},
                {"detail", callsJson(detailCalls())},
                {"workspace", [] {
                   WorkspaceCalls w = workspaceCalls();
                   return Json{{"load", callsJson({w.load})}, {"setMetrics", callsJson({w.setMetrics})},
                               {"addMetrics", callsJson({w.addMetrics})}, {"derive", callsJson(w.derive)}};
                 }()},
                {"open", callsJson(openCalls())},
                {"compareHeld", callsJson(compareHeldCalls())},
                {"detailHeld", callsJson(detailHeldCalls())}}
               .dump();
    // The exit status reflects whether the stream wrote without error.
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  // Any argument the benchmark library does not recognise stops the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
