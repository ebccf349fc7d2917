// The stored metrics text read without a JSON tree must read exactly as the
// tree does: the same records accepted, the same figures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/metrics_scan.h"
#include "core/json.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::heart_rate {
namespace {

std::optional<metrics::ActivityMetrics> throughTree(std::string_view text) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  auto read = analysedMetricsFromJson(parsed);
  if (!read) return std::nullopt;
  return *read;
}

void expectSameReading(std::string_view text) {
  auto scanned = scanAnalysedMetrics(text);
  auto tree = throughTree(text);
  ASSERT_EQ(scanned.has_value(), tree.has_value());
  if (!scanned) return;
  EXPECT_EQ(scanned->hrMax5s, tree->hrMax5s);
  EXPECT_EQ(scanned->durationS, tree->durationS);
  EXPECT_EQ(scanned->hrHist.has_value(), tree->hrHist.has_value());
  if (scanned->hrHist) EXPECT_EQ(scanned->hrHist->s, tree->hrHist->s);
}

TEST(MetricsScan, ReadsWhatTheJsonTreeReads) {
  using namespace std::string_literals;
  const std::string cases[] = {
      R"({"version":2,"hrMax5s":181,"hrHist":{"from":120,"s":[10,20.5,0]}})",
      R"({"version":2,"hrMax5s":181} trailing)",
      R"( {"hrMax5s":183} )",
      R"({"hrMax5s":"181"})",
      R"([1,2])",
      // A NUL ends the text for both, whatever follows it.
      "{\"version\":2,\"hrMax5s\":176}\0,\"hrMax5s\":1}"s,
      "{\"version\":2,\"hrMax5s\":176\0}"s,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    expectSameReading(text);
  }
}

// Inputs the fuzz target stopped on, where the two readings once differed.
TEST(MetricsScan, KeptFuzzInputsReadAsTheTreeReadsThem) {
  const auto bytes = testing::readActivityFixture("../fuzz-regressions/metrics_scan/crash-37f89ff0.json");
  ASSERT_FALSE(bytes.empty());
  expectSameReading(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace
}  // namespace tarvolen::heart_rate
