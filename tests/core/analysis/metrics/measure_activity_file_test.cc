// measureActivityFile decodes once and answers what the three calls it
// replaces answer from the decoded record: the summary (or its error), the
// sport type, and the metrics of a run. Checked on every activity-file fixture.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/decoding/sport_type.h"
#include "core/analysis/metrics/measure_activity_file.h"
#include "core/analysis/metrics/metrics_json.h"
#include "core/json.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::metrics {
namespace {

std::vector<std::string> fixtureFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"fit", "gpx", "tcx"}) {
    for (const auto& entry : std::filesystem::directory_iterator(testing::activityFixturePath(dir)))
      files.push_back(std::string(dir) + "/" + entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(MeasureActivityFile, AnswersWhatDecodeSummarizeAndMetricsAnswerOnEveryFixture) {
  int runs = 0, others = 0, withoutSummary = 0;
  const std::vector<std::string> files = fixtureFiles();
  ASSERT_GT(files.size(), 30u);
  for (const std::string& file : files) {
    const std::vector<std::uint8_t> bytes = testing::readActivityFixture(file);
    // 7200: a computer two hours east, which only files without their own offset use.
    for (long long zone : {0LL, 7200LL}) {
      SCOPED_TRACE(file + " in zone " + std::to_string(zone));
      auto measured = measureActivityFile(bytes, zone);
      auto decoded = decoding::decodeActivityFile(bytes);
      ASSERT_EQ(measured.has_value(), decoded.has_value());
      if (!decoded) {
        EXPECT_EQ(measured.error(), decoded.error());
        continue;
      }
      auto summary = decoding::summarizeActivityFile(*decoded, zone);
      ASSERT_EQ(measured->summary.has_value(), summary.has_value());
      if (summary) {
        EXPECT_EQ(decoding::toJson(*measured->summary), decoding::toJson(*summary));
      } else {
        EXPECT_EQ(measured->summary.error(), summary.error());
        ++withoutSummary;
      }
      EXPECT_EQ(measured->sportType, decoding::sportTypeOf(decoded->sport));
      EXPECT_EQ(measured->records, decoded->records.size());
      EXPECT_EQ(measured->messages, decoded->messages);
      if (measured->sportType == "Run" || measured->sportType == "TrailRun") {
        ASSERT_TRUE(measured->metrics.has_value());
        EXPECT_EQ(toJson(*measured->metrics), toJson(computeActivityMetrics(*decoded)));
        ++runs;
      } else {
        EXPECT_FALSE(measured->metrics.has_value()) << measured->sportType;
        ++others;
      }
    }
  }
  // The fixtures hold runs, rides and others, and files without a start.
  EXPECT_GE(runs, 10);
  EXPECT_GE(others, 10);
  EXPECT_GE(withoutSummary, 2);
}

TEST(MeasureActivityFile, OnlyRunsAreMeasured) {
  struct Row {
    const char* sportType;
    bool measured;
  };
  const Row rows[] = {{"Run", true},   {"TrailRun", true},  {"VirtualRun", true}, {"Walk", false},
                      {"Hike", false}, {"Ride", false},     {"Workout", false},   {"", false}};
  for (const Row& row : rows) EXPECT_EQ(measuredSportType(row.sportType), row.measured) << row.sportType;
}

}  // namespace
}  // namespace tarvolen::metrics
