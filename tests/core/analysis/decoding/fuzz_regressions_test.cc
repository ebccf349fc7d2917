// Inputs the fuzz targets once stopped on (crashes and time-outs), replayed
// through the same path: each reader and everything that follows a decoded
// file must come back, whatever the bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis/decoding/fit_decode.h"
#include "core/analysis/decoding/text_decode.h"
#include "core/importing/strava_rows.h"
#include "tests/core/analysis/decoding/fixture_files.h"
#include "tools/fuzz/fuzz_downstream.h"

namespace tarvolen::testing {
namespace {

// The bytes are viewed in place as text for the text readers. A FIT decode that fails yields no
// value, so nothing downstream runs. GPX and TCX results always go on to useDecoded. CSV rows are
// read and dropped. A folder whose name matches none of the four kinds replays nothing but is
// still counted.
void replay(const std::string& kind, const std::vector<std::uint8_t>& bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (kind == "fit") {
    auto decoded = decoding::decodeFit(std::span<const std::uint8_t>(bytes));
    if (decoded) fuzz::useDecoded(*decoded);
  } else if (kind == "gpx") {
    fuzz::useDecoded(decoding::decodeGpx(text));
  } else if (kind == "tcx") {
    fuzz::useDecoded(decoding::decodeTcx(text));
  } else if (kind == "csv") {
    (void)importing::readStravaRows(text);
  }
}

TEST(FuzzRegressions, EveryKeptInputIsReadToTheEnd) {
  // This resolves through the fixtures root, so the regressions folder sits beside activity-files.
  const std::filesystem::path root = activityFixturePath("../fuzz-regressions");
  int replayed = 0;
  for (const auto& folder : std::filesystem::directory_iterator(root)) {
    // Only subfolders are read, and each subfolder's name picks the reader for the files inside
    // it.
    if (!folder.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().filename().string());
      const std::string relative = "../fuzz-regressions/" + folder.path().filename().string() + "/" +
                                   file.path().filename().string();
      replay(folder.path().filename().string(), readActivityFixture(relative));
      ++replayed;
    }
  }
  // The test fails when the tree holds no inputs, so an empty folder cannot pass unnoticed.
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace tarvolen::testing
