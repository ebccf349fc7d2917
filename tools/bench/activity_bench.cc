// How fast activity files are read and measured natively: FIT decoding of the
// real-device fixtures and of a synthetic 3-hour run sampled every second
// (MB/s and records/s), GPX and TCX scanning (MB/s) of the fixtures and of the
// same 3-hour run, the activity metrics of the 3-hour run, and
// measureActivityFile (decode, summary, metrics) of it in each format. The
// fixtures come from tests/fixtures/activity-files.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/analysis/decoding/base64_bytes.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/measure_activity_file.h"
#include "core/dispatch/dispatcher.h"
#include "tools/bench/synthetic_activity.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tarvolen::decoding::DecodedActivity;

Bytes fixture(const std::string& relative) {
  std::ifstream in(std::string(TARVOLEN_FIXTURES_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 3-hour run at 1 Hz as a device writes it (see synthetic_activity.h), as
// FIT with laps and a running session, and as GPX and TCX text.
Bytes threeHourFit(std::uint8_t sport = tarvolen::bench::kFitRunning) {
  const auto samples = tarvolen::bench::threeHourSamples();
  return tarvolen::bench::fitFile(samples, tarvolen::bench::lapsOf(samples, 1000), sport);
}

Bytes threeHourGpx() { return tarvolen::bench::gpxFile(tarvolen::bench::threeHourSamples()); }

Bytes threeHourTcx() {
  const auto samples = tarvolen::bench::threeHourSamples();
  return tarvolen::bench::tcxFile(samples, tarvolen::bench::lapsOf(samples, 1000));
}

void decode(benchmark::State& state, const Bytes& bytes) {
  std::size_t records = 0;
  for (auto _ : state) {
    auto decoded = tarvolen::decoding::decodeActivityFile(bytes);
    records = decoded ? decoded->records.size() : 0;
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["records"] = static_cast<double>(records);
}

void BM_DecodeFixture(benchmark::State& state, const char* file) { decode(state, fixture(file)); }

void BM_DecodeThreeHourFit(benchmark::State& state) { decode(state, threeHourFit()); }
void BM_DecodeThreeHourGpx(benchmark::State& state) { decode(state, threeHourGpx()); }
void BM_DecodeThreeHourTcx(benchmark::State& state) { decode(state, threeHourTcx()); }

// The whole of what the metrics backlog asks of a file: one decode, the
// summary and, for a run, the metrics; typed, and as the dispatcher's JSON
// call with the file as base64 text (what the page sends to core.wasm).
void measure(benchmark::State& state, const Bytes& bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(tarvolen::metrics::measureActivityFile(bytes, 0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_MeasureThreeHourFit(benchmark::State& state) { measure(state, threeHourFit()); }
void BM_MeasureThreeHourGpx(benchmark::State& state) { measure(state, threeHourGpx()); }
void BM_MeasureThreeHourTcx(benchmark::State& state) { measure(state, threeHourTcx()); }

void BM_MeasureThreeHourFitJson(benchmark::State& state) {
  const Bytes bytes = threeHourFit();
  const std::string args = "{\"bytes\":\"" + tarvolen::decoding::encodeBase64(bytes) + "\"}";
  static const tarvolen::core::Dispatcher core;
  for (auto _ : state) benchmark::DoNotOptimize(core.callText("measureActivityFile", args));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_MetricsThreeHourRun(benchmark::State& state) {
  auto decoded = tarvolen::decoding::decodeActivityFile(threeHourFit());
  if (!decoded) {
    state.SkipWithError("the synthetic run does not decode");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tarvolen::metrics::computeActivityMetrics(*decoded));
  state.counters["records"] = static_cast<double>(decoded->records.size());
}

BENCHMARK(BM_DecodeThreeHourFit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, fit_multisport_1MB, "fit/activity-large-fenxi2-multisport.fit")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, fit_edge500, "fit/garmin-edge-500-activity.fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, fit_elemnt, "fit/2019-02-17-062644-ELEMNT-297E-195-0.fit")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, fit_hr_messages, "fit/event_timestamp.fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, gpx_blue_hills, "gpx/blue_hills.gpx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, gpx_run, "gpx/run.gpx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, tcx_tour_hr, "tcx/tour_hr.tcx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFixture, tcx_test, "tcx/test.tcx")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MetricsThreeHourRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeThreeHourGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeThreeHourTcx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureThreeHourFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureThreeHourGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureThreeHourTcx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureThreeHourFitJson)->Unit(benchmark::kMillisecond);

bool writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

// `activity_bench --dump-three-hour-fit FILE` writes the synthetic 3-hour run;
// `--dump-three-hour DIR` writes it as run.fit, run.gpx and run.tcx, and as
// ride.fit (the same samples under a cycling session), for the wasm side
// (tools/bench/run-activity-bench.sh), and exits.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump-three-hour-fit") return writeFile(argv[2], threeHourFit()) ? 0 : 1;
  if (argc == 3 && std::string(argv[1]) == "--dump-three-hour") {
    const std::string dir = argv[2];
    bool ok = writeFile(dir + "/run.fit", threeHourFit()) &&
              writeFile(dir + "/ride.fit", threeHourFit(tarvolen::bench::kFitCycling)) &&
              writeFile(dir + "/run.gpx", threeHourGpx()) && writeFile(dir + "/run.tcx", threeHourTcx());
    return ok ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
