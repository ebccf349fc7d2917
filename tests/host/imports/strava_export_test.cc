// read_strava_export on ZIP archives and unpacked folders.
#include <gtest/gtest.h>

#include "tests/host/imports/import_fixture.h"

namespace tarvolen::host::testing {
namespace {

// Fixture helpers around the "read_strava_export" call, passing the path as its string form: list
// returns the JSON answer and refusedList returns the refusal text.
class StravaExportTest : public ImportTest {
 protected:
  Json list(const std::filesystem::path& path) { return ok("read_strava_export", {{"path", path.string()}}); }
  std::string refusedList(const std::filesystem::path& path) {
    return refused("read_strava_export", {{"path", path.string()}});
  }
};

// The archive mixes __MACOSX resource-fork entries, a text note and a photo with .gpx, .fit.gz and
// upper-case .TCX entries. Only the three activity entries under activities/ are expected, in the
// order they were written. The __MACOSX copy of activities.csv must not take the place of the real
// one, and the upper-case .ZIP extension must still be read as a zip.
TEST_F(StravaExportTest, ZipListsItsCsvAndActivityFilesInArchiveOrder) {
  const auto path = files_ / "export.ZIP";
  writeFile(path, zipOf({{"activities/2.gpx", "g"},
                         {"__MACOSX/activities/._1.fit", "fork"},
                         {"__MACOSX/activities.csv", "resource fork"},
                         {"activities.csv", "Activity ID,Activity Date\n1,x\n"},
                         {"activities/1.fit.gz", gzipOf("f")},
                         {"activities/notes.txt", "n"},
                         {"activities/3.TCX", "t"},
                         {"media/photo.jpg", "p"}}));
  const Json listed = list(path);
  EXPECT_EQ(listed["csv"], "Activity ID,Activity Date\n1,x\n");
  EXPECT_EQ(listed["files"], Json({"activities/2.gpx", "activities/1.fit.gz", "activities/3.TCX"}));
}

// Both entries end in activities.csv. The expected "second" shows that the last matching entry in
// archive order wins, even when the earlier one sits in another folder.
TEST_F(StravaExportTest, ALaterActivitiesCsvReplacesAnEarlierOne) {
  const auto path = files_ / "export.zip";
  writeFile(path, zipOf({{"old/activities.csv", "first"}, {"activities.csv", "second"}}));
  EXPECT_EQ(list(path)["csv"], "second");
}

// Only files directly under activities/ with activity extensions count, so readme.txt, the file in
// deeper/ and a directory named like a .fit file are all expected to be left out.
TEST_F(StravaExportTest, FolderListsTheActivitiesFolderWithoutSubfolders) {
  const auto folder = files_ / "export";
  writeFile(folder / "activities.csv", "csv");
  writeFile(folder / "activities" / "1.fit", "f");
  writeFile(folder / "activities" / "2.gpx.gz", gzipOf("g"));
  writeFile(folder / "activities" / "readme.txt", "r");
  writeFile(folder / "activities" / "deeper" / "3.fit", "f");
  std::filesystem::create_directories(folder / "activities" / "looks-like.fit");
  const Json listed = list(folder);
  EXPECT_EQ(listed["csv"], "csv");
  std::vector<std::string> names = listed["files"];
  std::sort(names.begin(), names.end());  // directory order is the system's
  EXPECT_EQ(names, (std::vector<std::string>{"activities/1.fit", "activities/2.gpx.gz"}));
}

// An activities.csv on its own is still accepted, and files is then an empty array rather than
// absent.
TEST_F(StravaExportTest, FolderWithoutActivitiesFolderHasNoFiles) {
  writeFile(files_ / "export" / "activities.csv", "csv");
  EXPECT_EQ(list(files_ / "export")["files"], Json::array());
}

// Each case pairs a path with its exact refusal text: a zip whose only activities.csv sits under
// __MACOSX, bytes that are not a zip, a folder without the csv, a plain file that is neither zip
// nor folder, and a path that does not exist.
TEST_F(StravaExportTest, WhatIsNotAStravaExportIsRefusedWithItsText) {
  writeFile(files_ / "macos-only.zip", zipOf({{"__MACOSX/activities.csv", "x"}, {"activities/1.fit", "f"}}));
  writeFile(files_ / "garbage.zip", "this is not an archive");
  writeFile(files_ / "activities.csv", "csv");
  std::filesystem::create_directories(files_ / "empty-folder");
  struct Case {
    std::filesystem::path path;
    std::string text;
  };
  const Case cases[] = {
      {files_ / "macos-only.zip", "This zip has no activities.csv: is it a Strava export?"},
      {files_ / "garbage.zip", "not a zip file: Not a zip archive"},
      {files_ / "empty-folder", "This folder has no activities.csv: is it a Strava export?"},
      {files_ / "activities.csv", "Pick the Strava export zip or its unzipped folder."},
      {files_ / "missing.zip", "Pick the Strava export zip or its unzipped folder."},
  };
  for (const Case& c : cases) EXPECT_EQ(refusedList(c.path), c.text) << c.path;
}

// The archive must stay under 1 MiB on disk while its csv inflates past the cap, so the refusal
// has to come from the inflated size and not from the archive's size.
TEST_F(StravaExportTest, ACsvInflatingPastTheCapIsRefused) {
  const auto path = files_ / "bomb.zip";
  writeFile(path, zipOf({{"activities.csv", pastTheCap()}}, 1));
  EXPECT_LT(std::filesystem::file_size(path), 1024u * 1024u);
  EXPECT_EQ(refusedList(path), "activities.csv is larger than 64 MB");
}

}  // namespace
}  // namespace tarvolen::host::testing
