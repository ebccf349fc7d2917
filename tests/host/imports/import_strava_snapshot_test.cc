// import_strava_snapshot: JSON Lines of activity rows from an earlier version.
#include <gtest/gtest.h>

#include "host/imports/snapshot_import.h"
#include "tests/host/imports/import_fixture.h"

namespace tarvolen::host::testing {
namespace {

// Builds one JSON Lines record without a source field. extra goes in just before the closing
// brace, so it must begin with a comma.
std::string line(const std::string& id, const std::string& extra = "") {
  return R"({"id":")" + id +
         R"(","start_local":"2024-05-01T07:00:00","sport_type":"Run","name":"Run","distance_m":5000,)"
         R"("moving_time_s":1500,"is_commute":false,"is_trainer":false,"tags":["easy"])" +
         extra + "}";
}

class SnapshotTest : public ImportTest {
 protected:
  Json load(const std::string& text) {
    writeFile(files_ / "snapshot.jsonl", text);
    return ok("import_strava_snapshot", {{"path", (files_ / "snapshot.jsonl").string()}});
  }
};

TEST_F(SnapshotTest, ABrokenLineIsCountedAndNamedWhileTheOthersAreWritten) {
  const Json report = load(line("strava:1") + "\n   \n" + R"({"id":"strava:2","start_local":)" + "\n" + line("strava:3"));
  EXPECT_EQ(report["read"], 3);
  EXPECT_EQ(report["inserted"], 2);
  EXPECT_EQ(report["invalid"], 1);
  ASSERT_EQ(report["errors"].size(), 1u);
  EXPECT_EQ(report["errors"][0].get<std::string>().rfind("line 3: ", 0), 0u) << report["errors"][0];
  EXPECT_EQ(report["total_in_db"], 2);
  EXPECT_EQ(scalar("SELECT group_concat(source) FROM activity"), "strava_mcp_snapshot,strava_mcp_snapshot");
}

TEST_F(SnapshotTest, LinesThatAreNotOneActivityRowAreInvalid) {
  struct Case {
    std::string line;
    std::string error;
  };
  // Each text is a whole one-line file: text after an object, an array, a missing start_local, a
  // numeric id, and nesting 300 deep against a 256-level limit. Only the start of each error is
  // compared.
  const Case cases[] = {
      {line("strava:1") + " {}", "line 1: [json.exception.parse_error.101] parse error at line 1, column "},
      {"[1,2]", "line 1: expected an object"},
      {R"({"id":"strava:1"})", "line 1: missing field `start_local`"},
      {R"({"id":7,"start_local":"2024-05-01T07:00:00"})", "line 1: invalid type for field `id`"},
      {std::string(300, '[') + std::string(300, ']'), "line 1: nested more than 256 levels deep"},
  };
  for (const Case& c : cases) {
    const Json report = load(c.line);
    EXPECT_EQ(report["invalid"], 1) << c.line.substr(0, 40);
    ASSERT_EQ(report["errors"].size(), 1u);
    EXPECT_EQ(report["errors"][0].get<std::string>().rfind(c.error, 0), 0u) << report["errors"][0];
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM activity"), "0");
}

TEST_F(SnapshotTest, LinesAreNumberedWithCarriageReturnsAndBlankLinesCounted) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "broken\r\n\r\n";
  const Json report = load(text + line("strava:1") + "\r\n");
  EXPECT_EQ(report["read"], 13);
  EXPECT_EQ(report["invalid"], 12);
  ASSERT_EQ(report["errors"].size(), 10u);
  EXPECT_EQ(report["errors"][1].get<std::string>().rfind("line 3: ", 0), 0u);
  EXPECT_EQ(report["errors"][9].get<std::string>().rfind("line 19: ", 0), 0u);
  EXPECT_EQ(report["inserted"], 1);
}

// Unlike import_activity_items, the update keeps the stored avg_hr as well as load, max_hr and
// zones. Name, source, calories and tags come from the line.
TEST_F(SnapshotTest, AnExistingRowIsUpdatedAndKeepsLoadAndHeartRates) {
  sql("INSERT INTO activity (id, start_local, sport_type, name, source, training_load, avg_hr, max_hr, hr_zones_json) "
      "VALUES ('strava:1', '2024-05-01T07:00:00', 'Run', 'old', 'strava-export', 40, 140, 170, '[60]')");
  const Json report = load(line("strava:1", R"(,"avg_hr":150,"training_load":1,"calories":300)"));
  EXPECT_EQ(report["updated"], 1);
  EXPECT_EQ(report["inserted"], 0);
  EXPECT_EQ(scalar("SELECT name || ' ' || source || ' ' || training_load || ' ' || avg_hr || ' ' || max_hr || ' ' || "
                   "hr_zones_json || ' ' || calories || ' ' || tags_json FROM activity"),
            "Run strava_mcp_snapshot 40.0 140.0 170.0 [60] 300.0 [\"easy\"]");
}

TEST_F(SnapshotTest, AFileThatCannotBeReadFailsTheCommand) {
  const std::string missing = (files_ / "missing.jsonl").string();
  // The text is 'Cannot read', the path and the system's reason, both for a missing file and for a
  // directory.
  EXPECT_EQ(refused("import_strava_snapshot", {{"path", missing}}),
            "Cannot read " + missing + ": No such file or directory");
  EXPECT_EQ(refused("import_strava_snapshot", {{"path", files_.path().string()}}),
            "Cannot read " + files_.path().string() + ": Is a directory");
}

TEST_F(SnapshotTest, ADatabaseFailureRollsBackEveryLine) {
  sql("CREATE TRIGGER refuse BEFORE INSERT ON activity WHEN NEW.id = 'strava:2' "
      "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
  writeFile(files_ / "snapshot.jsonl", line("strava:1") + "\n" + line("strava:2") + "\n");
  // All lines share one transaction, so strava:1 is gone once strava:2 is refused.
  EXPECT_EQ(refused("import_strava_snapshot", {{"path", (files_ / "snapshot.jsonl").string()}}), "disk on fire");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM activity"), "0");
}

}  // namespace
}  // namespace tarvolen::host::testing
