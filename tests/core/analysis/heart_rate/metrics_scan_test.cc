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

// With a null callback and exceptions off, a parse error gives a discarded value instead of
// throwing. That case, any non-object top level such as the array case, and any rejection by
// analysedMetricsFromJson all count as no record.
std::optional<metrics::ActivityMetrics> throughTree(std::string_view text) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  auto read = analysedMetricsFromJson(parsed);
  if (!read) return std::nullopt;
  return *read;
}

// First the two readers must agree on accepting or rejecting. Only then are the figures compared
// field by field: the histogram by its seconds, and both best-effort lists entry by entry.
void expectSameReading(std::string_view text) {
  auto scanned = scanAnalysedMetrics(text);
  auto tree = throughTree(text);
  // The helper stops here on disagreement, since the lines below dereference both results.
  ASSERT_EQ(scanned.has_value(), tree.has_value());
  if (!scanned) return;
  EXPECT_EQ(scanned->hrMax5s, tree->hrMax5s);
  EXPECT_EQ(scanned->durationS, tree->durationS);
  EXPECT_EQ(scanned->hrHist.has_value(), tree->hrHist.has_value());
  if (scanned->hrHist) EXPECT_EQ(scanned->hrHist->s, tree->hrHist->s);
  EXPECT_EQ(scanned->decouplingPct, tree->decouplingPct);
  EXPECT_EQ(scanned->fadePct, tree->fadePct);
  // Asserting equal sizes first keeps each loop index within both lists.
  ASSERT_EQ(scanned->bestDistances.size(), tree->bestDistances.size());
  for (std::size_t i = 0; i < tree->bestDistances.size(); ++i) {
    EXPECT_EQ(scanned->bestDistances[i].distanceM, tree->bestDistances[i].distanceM);
    EXPECT_EQ(scanned->bestDistances[i].timeS, tree->bestDistances[i].timeS);
  }
  ASSERT_EQ(scanned->bestDurations.size(), tree->bestDurations.size());
  for (std::size_t i = 0; i < tree->bestDurations.size(); ++i) {
    EXPECT_EQ(scanned->bestDurations[i].durationS, tree->bestDurations[i].durationS);
    EXPECT_EQ(scanned->bestDurations[i].distanceM, tree->bestDurations[i].distanceM);
    EXPECT_EQ(scanned->bestDurations[i].avgHr, tree->bestDurations[i].avgHr);
  }
}

TEST(MetricsScan, ReadsWhatTheJsonTreeReads) {
  using namespace std::string_literals;
  // The cases cover trailing text, a string where a number goes, nulls, an object where a list
  // goes, a list of non-objects, a missing field and a repeated key. The s suffix keeps the bytes
  // after each NUL in the last two strings; built from a plain literal, they would end at the NUL.
  const std::string cases[] = {
      R"({"version":2,"hrMax5s":181,"hrHist":{"from":120,"s":[10,20.5,0]}})",
      R"({"version":2,"hrMax5s":181} trailing)",
      R"( {"hrMax5s":183} )",
      R"({"hrMax5s":"181"})",
      R"([1,2])",
      // The best efforts, drift and fade the training profile reads.
      R"({"bestDistances":[{"distanceM":1000,"timeS":212.5},{"distanceM":5000,"timeS":1190}],"bestDurations":[{"durationS":720,"distanceM":3010.2,"avgHr":171},{"durationS":1800,"distanceM":7000,"avgHr":null}],"decouplingPct":3.5,"fadePct":-1.25})",
      R"({"bestDistances":null,"bestDurations":[],"decouplingPct":null})",
      R"({"bestDistances":[{"distanceM":1000}]})",
      R"({"bestDistances":[{"distanceM":1000,"timeS":null}]})",
      R"({"bestDistances":{"distanceM":1000,"timeS":200}})",
      R"({"bestDistances":[5]})",
      R"({"bestDurations":[{"durationS":720,"distanceM":3000,"avgHr":"171"}]})",
      R"({"fadePct":"2"})",
      R"({"bestDistances":[{"distanceM":1,"timeS":2}],"bestDistances":[]})",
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
  // readActivityFixture returns no bytes when the file cannot be read. Without this check, the
  // test could pass without ever reading the kept input.
  ASSERT_FALSE(bytes.empty());
  // The bytes are handed over as text of their exact size, so any NUL in the file stays inside the
  // view.
  expectSameReading(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace
}  // namespace tarvolen::heart_rate
