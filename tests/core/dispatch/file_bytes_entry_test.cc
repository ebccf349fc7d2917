// The bytes entry answers exactly what the JSON entry answers for the same
// file given as base64 text, for every activity-file fixture and for the
// failures; functions without a file refuse it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/base64_bytes.h"
#include "core/dispatch/dispatcher.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::core {
namespace {

// Collects "dir/name" paths for every entry in the fit, gpx and tcx fixture folders. The iteration
// order is unspecified, but each file is checked on its own.
std::vector<std::string> fixtureFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"fit", "gpx", "tcx"}) {
    for (const auto& entry : std::filesystem::directory_iterator(testing::activityFixturePath(dir))) {
      files.push_back(std::string(dir) + "/" + entry.path().filename().string());
    }
  }
  return files;
}

// Builds the JSON that callText expects, with the file as base64 text. argsPrefix must be empty or
// end with a comma, because it is placed directly before the bytes key.
std::string withBytes(const std::string& argsPrefix, const std::vector<std::uint8_t>& bytes) {
  return "{" + argsPrefix + "\"bytes\":\"" + decoding::encodeBase64(bytes) + "\"}";
}

TEST(FileBytesEntry, AnswersAsTheJsonEntryForEveryFixture) {
  const Dispatcher core;
  const std::vector<std::string> files = fixtureFiles();
  // Requiring at least 30 files stops a wrong fixture path from passing the loop with nothing to
  // check.
  ASSERT_GE(files.size(), 30u);
  for (const std::string& file : files) {
    const std::vector<std::uint8_t> bytes = testing::readActivityFixture(file);
    ASSERT_FALSE(bytes.empty()) << file;
    // The same bytes go through both entries, and the two answers must match character for
    // character, first for decoding and then for measuring with a one-hour zone offset.
    const std::string decoded = core.callBytes("decodeActivityFile", "{}", bytes);
    EXPECT_TRUE(decoded.starts_with("{\"ok\":{\"sport\":")) << file;
    EXPECT_EQ(decoded, core.callText("decodeActivityFile", withBytes("", bytes))) << file;
    const std::string measured = core.callBytes("measureActivityFile", "{\"zoneOffsetS\":3600}", bytes);
    EXPECT_TRUE(measured.starts_with("{\"ok\":{\"summary\":")) << file;
    EXPECT_EQ(measured, core.callText("measureActivityFile", withBytes("\"zoneOffsetS\":3600,", bytes))) << file;
  }
}

TEST(FileBytesEntry, FailuresMatchTheJsonEntry) {
  const Dispatcher core;
  struct Case {
    const char* function;
    std::string args;  // without the bytes
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"decodeActivityFile", "", {'n', 'o', 'p', 'e'}, "not a FIT, GPX or TCX file"},
      {"measureActivityFile", "\"zoneOffsetS\":0,", {}, "not a FIT, GPX or TCX file"},
      {"decodeActivityFile", "", {12, 16, 0, 0, 0, 0, 0, 0, '.', 'F', 'I', 'T'}, "not a FIT file"},
      {"measureActivityFile", "\"zoneOffsetS\":\"x\",", {'<', 'g', 'p', 'x', '>'}, nullptr},
  };
  for (const Case& c : cases) {
    // Drops the trailing comma from the args kept for withBytes, so "\"zoneOffsetS\":0," becomes
    // {"zoneOffsetS":0} for callBytes.
    const std::string args = "{" + (c.args.empty() ? std::string() : c.args.substr(0, c.args.size() - 1)) + "}";
    const std::string raw = core.callBytes(c.function, args, c.bytes);
    EXPECT_TRUE(raw.starts_with("{\"error\":")) << raw;
    // A null error checks only that an error is returned and that it matches the text entry's, not
    // its wording.
    if (c.error != nullptr) EXPECT_EQ(raw, std::string("{\"error\":\"") + c.error + "\"}");
    EXPECT_EQ(raw, core.callText(c.function, withBytes(c.args, c.bytes))) << c.function << " " << c.args;
  }
}

// An unknown name gets the same refusal as a known function that takes no file. Argument text is
// refused when it is not valid JSON and when it is not an object.
TEST(FileBytesEntry, RefusesFunctionsWithoutAFileAndBadArguments) {
  const Dispatcher core;
  const std::vector<std::uint8_t> bytes = {'<', 'g', 'p', 'x', '>'};
  EXPECT_EQ(core.callBytes("sportTypeOf", "{}", bytes),
            "{\"error\":\"core function sportTypeOf takes no file bytes\"}");
  EXPECT_EQ(core.callBytes("noSuchFunction", "{}", bytes),
            "{\"error\":\"core function noSuchFunction takes no file bytes\"}");
  EXPECT_EQ(core.callBytes("decodeActivityFile", "{", bytes),
            "{\"error\":\"arguments of decodeActivityFile are not valid JSON\"}");
  EXPECT_EQ(core.callBytes("decodeActivityFile", "[]", bytes),
            "{\"error\":\"arguments of decodeActivityFile must be a JSON object\"}");
}

}  // namespace
}  // namespace tarvolen::core
