// How fast activity files are read and measured natively: FIT decoding of the
// real-device fixtures and of a synthetic 3-hour run sampled every second
// (MB/s and records/s), GPX and TCX scanning (MB/s), and the activity metrics
// of the 3-hour run. The fixtures come from tests/fixtures/activity-files.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/metrics/activity_metrics.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tarvolen::decoding::DecodedActivity;

Bytes fixture(const std::string& relative) {
  std::ifstream in(std::string(TARVOLEN_FIXTURES_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putLe(Bytes& b, std::uint64_t v, int size) {
  for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 3-hour run at 1 Hz as a device writes it: timestamp, distance, enhanced
// speed, heart rate, enhanced altitude, cadence and power on every record.
Bytes threeHourFit() {
  constexpr int kRecords = 3 * 3600;
  Bytes m = {0x40, 0, 0, 20, 0, 7, 253, 4, 0x86, 5, 4, 0x86, 73, 4, 0x86, 3, 1, 0x02, 78, 4, 0x86, 4, 1, 0x02, 7, 2, 0x84};
  for (int i = 0; i < kRecords; ++i) {
    double speed = 3.2 + 0.3 * std::sin(i / 300.0);
    m.push_back(0);
    putLe(m, 1'000'000'000u + static_cast<std::uint32_t>(i), 4);
    putLe(m, static_cast<std::uint64_t>(i * 320), 4);
    putLe(m, static_cast<std::uint64_t>(speed * 1000), 4);
    m.push_back(static_cast<std::uint8_t>(140 + (i / 600) % 30));
    putLe(m, static_cast<std::uint64_t>((120 + 20 * std::sin(i / 900.0) + 500) * 5), 4);
    m.push_back(88);
    putLe(m, 250, 2);
  }
  Bytes b = {14, 0x10, 0x08, 0x08};
  putLe(b, m.size(), 4);
  b.insert(b.end(), {'.', 'F', 'I', 'T', 0, 0});
  b.insert(b.end(), m.begin(), m.end());
  b.insert(b.end(), {0, 0});
  return b;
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

void BM_MetricsThreeHourRun(benchmark::State& state) {
  auto decoded = tarvolen::decoding::decodeActivityFile(threeHourFit());
  if (!decoded) {
    state.SkipWithError("the synthetic run does not decode");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tarvolen::metrics::computeActivityMetrics(*decoded));
  state.counters["records"] = static_cast<double>(decoded->records.size());
}

}  // namespace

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

// `activity_bench --dump-three-hour-fit FILE` writes the synthetic 3-hour run
// for the wasm side (tools/bench/run-activity-bench.sh) and exits.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump-three-hour-fit") {
    const Bytes bytes = threeHourFit();
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
