// Activity ids to file stems and stored file names back to ids.
#include "host/files/file_stems.h"

#include <gtest/gtest.h>

namespace tarvolen::host::files {
namespace {

TEST(FileStemsTest, StemOfAnActivityId) {
  const std::pair<const char*, const char*> cases[] = {
      {"garmin:123456", "123456"},
      {"strava:123", "strava-123"},
      {"file:2026-03-04T07:15:00-8000", "file-2026-03-04T07-15-00-8000"},
      {"Ab_9-z", "Ab_9-z"},
      {"strava:é", "strava---"},  // two bytes, two dashes
      // Nothing can climb out of the store or name a folder.
      {"garmin:../../etc/passwd", "------etc-passwd"},
      {"../x", "---x"},
      {"garmin:a/b", "a-b"},
      {"", ""},
  };
  for (const auto& [id, stem] : cases) EXPECT_EQ(fileStem(id), stem) << id;
}

TEST(FileStemsTest, IdOfAStoredFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"123456.fit", "garmin:123456"},
      {"strava-98765.gpx", "strava:98765"},
      {"file-2026-03-04T07-15-00-8000.tcx", "file:2026-03-04T07-15-00-8000"},
      {"123.456.fit", "<none>"},  // the stem "123.456" is neither digits nor has a dash
      {"a-b.c-d.fit", "a:b.c-d"},
      {"123456.unavailable", "<none>"},
      {"123456.part", "<none>"},
      {"123456.FIT", "<none>"},
      {"notes.txt", "<none>"},
      {"abc.fit", "<none>"},
      {"fit", "<none>"},
      {".fit", "<none>"},
      {"-.fit", ":"},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(activityIdOfFileName(name).value_or("<none>"), id) << name;
}

}  // namespace
}  // namespace tarvolen::host::files
