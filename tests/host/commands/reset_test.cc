// reset_all_data: what is emptied and what stays, the files it removes, how it
// waits for the Garmin lock, and how its failures leave the data.
#include "host/commands/reset_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "host/data_files.h"
#include "tests/host/host_fixture.h"

namespace tarvolen::host {
namespace {

// Puts one row in each data table, and two in setting, so the counts read "11111111112". It also
// changes the plan row that reset must keep.
constexpr const char* kEveryTableFilled = R"sql(
  INSERT INTO activity (id, start_local, sport_type, name, source) VALUES ('garmin:1', '2026-01-01', 'Run', 'r', 'garmin');
  INSERT INTO activity_metrics (activity_id, version, json) VALUES ('garmin:1', 1, '{}');
  INSERT INTO daily_health (date, resting_hr) VALUES ('2026-01-01', 48);
  INSERT INTO race (id, plan_id, name, date, lane, priority) VALUES ('r-1', 1, 'Race', '2026-05-01', 'run', 'A');
  INSERT INTO goal (id, plan_id, kind, data_json) VALUES ('g-1', 1, 'consistency', '{}');
  INSERT INTO block (id, plan_id, lane, kind, name, start_week, weeks, start_km, peak_km, cutback_factor)
    VALUES ('b-1', 1, 'run', 'base', 'Base', '2026-01-05', 4, 30, 40, 0.7);
  INSERT INTO commute_exception (plan_id, week_start, km) VALUES (1, '2026-01-05', 10);
  INSERT INTO week_edit (plan_id, week_start, data_json) VALUES (1, '2026-01-05', '{}');
  INSERT INTO fitness_test (id, date, distance_m, duration_s) VALUES ('t-1', '2026-01-03', 8000, 1800);
  INSERT INTO ignored_finding (plan_id, finding_id) VALUES (1, 'hard-after-hard');
  INSERT INTO setting (key, value) VALUES ('onboarded', '1'), ('plan_seeded', '1');
  UPDATE plan SET name = 'Season 2027', commute_km_per_week = 35;
)sql";

// The order here fixes the position of each digit in rowCounts.
const char* const kDataTables[] = {"activity",   "activity_metrics", "daily_health", "race",
                                   "goal",       "block",            "commute_exception", "week_edit",
                                   "fitness_test", "ignored_finding", "setting"};

class ResetTest : public testing::HostFixture {
 protected:
  // Creates missing parent folders first, so the nested activity file can be written.
  void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // Counts are joined with no separator, which reads unambiguously only because every count here
  // is a single digit.
  std::string rowCounts() {
    std::string counts;
    for (const char* table : kDataTables) counts += scalar(std::string("SELECT count(*) FROM ") + table);
    return counts;
  }
};

TEST_F(ResetTest, EmptiesEveryTableButKeepsThePlanRowAndVersion) {
  sql(kEveryTableFilled);
  // One row per table, with setting last at two.
  ASSERT_EQ(rowCounts(), "11111111112");
  writeFile(dir_ / std::string(kGarminKeyFileName), "secret-key");
  writeFile(dir_ / std::string(kActivityFilesDirName) / "nested" / "garmin_1.fit", "FIT");

  // A successful reset answers JSON null.
  EXPECT_EQ(run("reset_all_data"), "null");

  EXPECT_EQ(rowCounts(), "00000000000");
  // The plan row keeps its id and name, but commute_km_per_week goes back to 0.
  EXPECT_EQ(scalar("SELECT id || '|' || name || '|' || commute_km_per_week FROM plan"), "1|Season 2027|0.0");
  // The schema version stays at 10.
  EXPECT_EQ(scalar("PRAGMA user_version"), "10");
  EXPECT_FALSE(std::filesystem::exists(dir_ / std::string(kGarminKeyFileName)));
  // The activity folder goes, nested files included, while the database file stays.
  EXPECT_FALSE(std::filesystem::exists(dir_ / std::string(kActivityFilesDirName)));
  EXPECT_TRUE(std::filesystem::exists(dir_ / std::string(kDatabaseFileName)));
  EXPECT_EQ(run("get_settings"), "{}");
}

// Running it twice means the second call finds neither the key file nor the folder.
TEST_F(ResetTest, MissingKeyFileAndFolderAreNotErrors) {
  EXPECT_EQ(run("reset_all_data"), "null");
  EXPECT_EQ(run("reset_all_data"), "null");
}

TEST_F(ResetTest, FailedStatementRollsBackEveryDeletion) {
  sql(kEveryTableFilled);
  writeFile(dir_ / std::string(kGarminKeyFileName), "secret-key");
  // goal is deleted after most other tables; without it the transaction fails there.
  sql("DROP TABLE goal");
  // The reset answers with the database's own message.
  EXPECT_EQ(run("reset_all_data"), "error: no such table: goal");
  // One activity row and two settings, so the joined counts read "12". The deletions done before
  // the failure were undone.
  EXPECT_EQ(scalar("SELECT count(*) FROM activity") + scalar("SELECT count(*) FROM setting"), "12");
  EXPECT_EQ(scalar("SELECT commute_km_per_week FROM plan"), "35.0");
  // The key file is still there, since files are not removed after a failed transaction.
  EXPECT_TRUE(std::filesystem::exists(dir_ / std::string(kGarminKeyFileName)));
}

TEST_F(ResetTest, KeyFileThatCannotBeRemovedReportsTheSystemMessage) {
  sql(kEveryTableFilled);
  // A non-empty folder where the key file belongs cannot be removed as a file.
  writeFile(dir_ / std::string(kGarminKeyFileName) / "inside", "x");
  auto result = run("reset_all_data");
  // The answer is the standard library's message for a non-empty directory.
  EXPECT_EQ(result, "error: " + std::make_error_code(std::errc::directory_not_empty).message());
  // The database was already emptied by then.
  EXPECT_EQ(rowCounts(), "00000000000");
}

// With state_->garmin held here, a reset started on another thread must wait. Other commands are
// still answered, and the data stays in place until the guard is released.
TEST_F(ResetTest, WaitsForTheGarminLockToBeReleased) {
  sql("INSERT INTO setting (key, value) VALUES ('onboarded', '1')");
  auto garmin = state_->garmin.lock();
  ASSERT_TRUE(garmin);
  std::atomic<bool> finished{false};
  std::string answer;
  std::thread reset([&] {
    answer = run("reset_all_data");
    finished = true;
  });
  // Give the reset every chance to run; it must still be waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // After 200 ms the reset has still not returned.
  EXPECT_FALSE(finished.load());
  // The setting is still stored, so nothing was deleted while the reset waited.
  EXPECT_EQ(run("get_settings"), R"({"onboarded":"1"})");

  { auto released = std::move(*garmin); }
  // The braces above moved the guard out and destroyed it, which releases the lock. Only then can
  // the reset finish and this join return.
  reset.join();
  EXPECT_EQ(answer, "null");
  EXPECT_EQ(run("get_settings"), "{}");
}

// state_->garmin is poisoned by a throw while it is held. The reset then fails with the
// poisoned-lock text and leaves the setting stored.
TEST_F(ResetTest, PoisonedGarminLockFailsTheResetAndChangesNothing) {
  sql("INSERT INTO setting (key, value) VALUES ('onboarded', '1')");
  try {
    auto garmin = state_->garmin.lock();
    throw std::runtime_error("sync failed inside");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(run("reset_all_data"), "error: poisoned lock: another task failed inside");
  EXPECT_EQ(run("get_settings"), R"({"onboarded":"1"})");
}

}  // namespace
}  // namespace tarvolen::host
