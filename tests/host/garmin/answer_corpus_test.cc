// Every Garmin answer fixture (the fuzz seeds and each input a fuzz run once
// found faulty) through the same checks the fuzz targets run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/fuzz/garmin_answers.h"

namespace tarvolen::host::testing {
namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes; a file that cannot be opened gives an empty string.
std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Kind {
  const char* folder;
  // A check returns a Fault that holds a text only when a promise is broken.
  fuzz::Fault (*check)(std::string_view);
};

TEST(GarminAnswerCorpus, EveryFixtureKeepsThePromises) {
  const Kind kinds[] = {{"token", fuzz::checkTokenAnswer},
                        {"activities", fuzz::checkActivityPage},
                        {"health", fuzz::checkHealthInput},
                        {"download", fuzz::checkDownload}};
  for (const Kind& kind : kinds) {
    // The fixture root comes from the TARVOLEN_GARMIN_FIXTURES macro, with one folder for each
    // kind of answer.
    const fs::path folder = fs::path(TARVOLEN_GARMIN_FIXTURES) / kind.folder;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fuzz::Fault fault = kind.check(readWhole(entry.path()));
      EXPECT_FALSE(fault.has_value()) << entry.path().filename() << ": " << fault.value_or("");
      ++files;
    }
    // An empty folder would let the loop pass without checking anything, so each folder must hold
    // at least one file.
    EXPECT_GT(files, 0) << "no fixtures in " << folder;
  }
}

// The checks must see a broken promise, or a clean replay proves nothing.
TEST(GarminAnswerCorpus, ChecksSeeBrokenPromises) {
  // Each step breaks one promise of an otherwise valid row and then restores it. The last row is
  // valid again and must give no fault.
  records::ActivityRow row;
  row.id = "strava:1";
  row.startLocal = "2026-03-09T07:00:00";
  EXPECT_EQ(fuzz::checkActivityRow(row), "an id without the garmin: prefix: strava:1");
  row.id = "garmin:1";
  row.startLocal = "2026-03-09 07:00:00";
  EXPECT_EQ(fuzz::checkActivityRow(row), "a start time that kept its space");
  row.startLocal = "2026-03-09T07:00:00";
  row.hrZonesS = std::vector<double>{1, 2, 3};
  EXPECT_EQ(fuzz::checkActivityRow(row), "heart-rate zones that are not five");
  row.hrZonesS.reset();
  EXPECT_EQ(fuzz::checkActivityRow(row), std::nullopt);
}

TEST(GarminAnswerCorpus, HealthInputSplitsIntoThreeAnswers) {
  const struct {
    const char* input;
    std::vector<std::string_view> parts;
  } cases[] = {
      {"a\n---\nb\n---\nc", {"a", "b", "c"}},
      {"a\n---\nb\n---\nc\n---\nd", {"a", "b", "c\n---\nd"}},
      {"a", {"a", "", ""}},
      {"\n---\n", {"", "", ""}},
      {"a---b", {"a---b", "", ""}},
  };
  // The input splits at a line of three dashes between line breaks into exactly three parts.
  // Missing parts are empty, a fourth part stays inside the third, and dashes without line breaks
  // around them do not separate.
  for (const auto& c : cases) EXPECT_EQ(fuzz::splitHealthAnswers(c.input), c.parts) << c.input;
}

}  // namespace
}  // namespace tarvolen::host::testing
