// Migrations against real database files: a new file, an old file with rows,
// a current file (no statement may run), a newer file, and a step that fails.
#include "host/db/migrations.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/start_up.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host {
namespace {

// Collects the first column of every row as text, writing "NULL" for a NULL value; a failed
// prepare is reported and gives an empty list, and a failed step ends the loop like the last row.
std::vector<std::string> strings(Database& db, const std::string& sql) {
  std::vector<std::string> out;
  auto statement = db.prepare(sql);
  EXPECT_TRUE(statement) << statement.error();
  if (!statement) return out;
  while (statement->step().value_or(false)) out.push_back(statement->columnText(0).value_or("NULL"));
  return out;
}

std::vector<std::string> columns(Database& db, const std::string& table) {
  // Ordering by cid gives declaration order, so columns added later by ALTER TABLE come last; the
  // table name is pasted into the SQL, so only fixed names from these tests are passed.
  return strings(db, "SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
}

std::int64_t count(Database& db, const std::string& table) {
  // Answers -1 when the statement or its row can't be had, so the comparison fails instead of
  // crashing.
  auto statement = db.prepare("SELECT count(*) FROM " + table);
  EXPECT_TRUE(statement && statement->step().value_or(false));
  return statement ? statement->columnInt(0).value_or(-1) : -1;
}

// A database file at `version`, built with the real steps up to it.
Database fileAtVersion(const std::filesystem::path& path, std::int64_t version) {
  auto db = Database::open(path);
  EXPECT_TRUE(db);
  // migrationSteps()[k] is the SQL for version k + 1; for version 3 this runs indexes 0, 1 and 2
  // in order, without the per-step version writes that runMigrations adds.
  for (std::int64_t step = 1; step <= version; ++step) {
    EXPECT_TRUE(db->exec(migrationSteps()[static_cast<std::size_t>(step - 1)]));
  }
  // Without this the file would still read as version 0, and migrating would start again at step 1
  // over tables that already exist.
  EXPECT_TRUE(db->setUserVersion(version));
  return std::move(*db);
}

// One row in each of several tables of a version-3 file.
constexpr const char* kVersionThreeRows = R"sql(
  INSERT INTO activity (id, start_local, sport_type, name, distance_m, source)
    VALUES ('strava:1', '2026-03-01T08:00:00', 'Run', 'Morning run', 10000, 'strava-export');
  INSERT INTO race (id, plan_id, name, date, lane, distance_m, priority, tentative)
    VALUES ('r-1', 1, 'Spring 10K', '2026-04-12', 'run', 10000, 'A', 0);
  INSERT INTO block (id, plan_id, lane, kind, name, start_week, weeks, start_km, peak_km,
                     cutback_every, cutback_factor, overrides_json, notes)
    VALUES ('b-1', 1, 'run', 'base', 'Base', '2026-01-05', 8, 30, 45, 4, 0.7, '{"2":40}', 'n');
  INSERT INTO setting (key, value) VALUES ('theme', 'light');
)sql";

// Sorted by name, to match the ORDER BY name queries it is compared with.
const std::vector<std::string> kAllTables = {
    "activity",   "activity_metrics", "block",      "commute_exception", "daily_health",    "fitness_test",
    "goal",       "ignored_finding",  "plan",       "race",              "setting",         "week_edit",
};

TEST(MigrationsTest, NewFileEndsAtTenWithOnlyThePlanRow) {
  testing::TempDir dir;
  // startHost opens the database in the folder and migrates it; a new folder has to end at version
  // 10.
  auto state = startHost(dir.path());
  ASSERT_TRUE(state) << state.error();
  auto db = (*state)->db.lock();
  ASSERT_TRUE(db);
  Database& d = **db;

  EXPECT_EQ(d.userVersion(), 10);
  EXPECT_EQ(strings(d, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"), kAllTables);
  // REAL 0 becomes "0.0" when concatenated, so this also checks the stored type of
  // commute_km_per_week.
  EXPECT_EQ(strings(d, "SELECT id || '|' || name || '|' || commute_km_per_week FROM plan"),
            std::vector<std::string>{"1|My plan|0.0"});
  for (const auto& table : kAllTables) {
    if (table != "plan") EXPECT_EQ(count(d, table), 0) << table;
  }
  // sql IS NOT NULL leaves out the indexes SQLite makes itself for keys and unique constraints,
  // which have no SQL text.
  EXPECT_EQ(strings(d, "SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
            (std::vector<std::string>{"activity_start", "block_plan_start"}));
}

TEST(MigrationsTest, VersionThreeFileGainsLaterColumnsInOrderAndKeepsRows) {
  testing::TempDir dir;
  {
    // The block scope closes this connection before startHost opens the same file.
    Database db = fileAtVersion(dir / "tarvolen.sqlite3", 3);
    ASSERT_TRUE(db.exec(kVersionThreeRows));
  }
  auto state = startHost(dir.path());
  ASSERT_TRUE(state) << state.error();
  auto db = (*state)->db.lock();
  ASSERT_TRUE(db);
  Database& d = **db;

  EXPECT_EQ(d.userVersion(), 10);
  EXPECT_EQ(columns(d, "race"), (std::vector<std::string>{"id", "plan_id", "name", "date", "lane", "distance_m",
                                                          "priority", "tentative", "result_time_s"}));
  EXPECT_EQ(columns(d, "block"),
            (std::vector<std::string>{"id", "plan_id", "lane", "kind", "name", "start_week", "weeks", "start_km",
                                      "peak_km", "cutback_every", "cutback_factor", "overrides_json", "notes",
                                      "focus_json", "runs_per_week", "cutback_weeks_json"}));
  const auto activityColumns = columns(d, "activity");
  // Only the last five of the 22 columns are checked by name: these are the ones that come after
  // the version-3 columns, in this order.
  ASSERT_EQ(activityColumns.size(), 22u);
  EXPECT_EQ(std::vector<std::string>(activityColumns.end() - 5, activityColumns.end()),
            (std::vector<std::string>{"imported_at", "training_load", "avg_hr", "max_hr", "hr_zones_json"}));
  EXPECT_EQ(count(d, "daily_health"), 0);
  EXPECT_EQ(count(d, "activity_metrics"), 0);

  // Old rows keep their values; the new columns are NULL.
  EXPECT_EQ(strings(d, "SELECT name || '|' || distance_m || '|' || quote(training_load) || quote(avg_hr) || "
                       "quote(max_hr) || quote(hr_zones_json) FROM activity"),
            std::vector<std::string>{"Morning run|10000.0|NULLNULLNULLNULL"});
  // quote() turns NULL into the text NULL; without it a single NULL would make the whole
  // concatenation NULL and hide which columns are set.
  EXPECT_EQ(strings(d, "SELECT name || '|' || quote(result_time_s) FROM race"),
            std::vector<std::string>{"Spring 10K|NULL"});
  EXPECT_EQ(strings(d, "SELECT overrides_json || '|' || quote(focus_json) || quote(runs_per_week) || "
                       "quote(cutback_weeks_json) FROM block"),
            std::vector<std::string>{"{\"2\":40}|NULLNULLNULL"});
  EXPECT_EQ(strings(d, "SELECT value FROM setting WHERE key = 'theme'"), std::vector<std::string>{"light"});
}

TEST(MigrationsTest, CurrentFileRunsNoStatementButTheVersionRead) {
  testing::TempDir dir;
  Database db = fileAtVersion(dir / "x.sqlite3", 10);
  std::vector<std::string> seen;
  // Records the expanded SQL of every statement this connection starts from here on;
  // sqlite3_expanded_sql allocates its result, so it is freed after being copied.
  sqlite3_trace_v2(
      db.handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* context, void* statement, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<std::vector<std::string>*>(context)->push_back(sql != nullptr ? sql : "");
        sqlite3_free(sql);
        return 0;
      },
      &seen);
  // The file already reads version 10, so migrating should read the version and stop there.
  ASSERT_TRUE(runMigrations(db));
  // Turns the trace off so later statements on db are not pushed into seen.
  sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"PRAGMA user_version"});
}

TEST(MigrationsTest, NewerFileIsAcceptedUntouched) {
  testing::TempDir dir;
  {
    auto db = Database::open(dir / "tarvolen.sqlite3");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TABLE future (x)"));
    // 11 is above the highest step, 10, so migrating must run no step and write no version.
    ASSERT_TRUE(db->setUserVersion(11));
  }
  auto state = startHost(dir.path());
  ASSERT_TRUE(state) << state.error();
  auto db = (*state)->db.lock();
  ASSERT_TRUE(db);
  EXPECT_EQ((*db)->userVersion(), 11);
  EXPECT_EQ(strings(**db, "SELECT name FROM sqlite_schema WHERE type = 'table'"), std::vector<std::string>{"future"});
}

TEST(MigrationsTest, ExistingPlanRowKeepsItsName) {
  testing::TempDir dir;
  // Sets up a plan table that already holds row 1 before the later steps run; migrating must keep
  // its name and value rather than write the default 'My plan' row.
  Database db = fileAtVersion(dir / "x.sqlite3", 1);
  ASSERT_TRUE(db.exec(
      "CREATE TABLE plan (id INTEGER PRIMARY KEY, name TEXT NOT NULL, commute_km_per_week REAL NOT NULL DEFAULT 0);"
      "INSERT INTO plan VALUES (1, 'Autumn marathon', 24);"));
  ASSERT_TRUE(runMigrations(db));
  // 24 in a REAL column reads back as 24.0.
  EXPECT_EQ(strings(db, "SELECT id || '|' || name || '|' || commute_km_per_week FROM plan"),
            std::vector<std::string>{"1|Autumn marathon|24.0"});
}

TEST(MigrationsTest, FailedStepLeavesTheVersionOfTheLastCompletedStep) {
  testing::TempDir dir;
  Database db = fileAtVersion(dir / "x.sqlite3", 3);
  // Step 5 adds this column; having it already makes step 5 fail.
  ASSERT_TRUE(db.exec("ALTER TABLE block ADD COLUMN focus_json TEXT"));
  // Step 4 runs and is kept, and step 5 fails on the column added just above.
  auto migrated = runMigrations(db);
  ASSERT_FALSE(migrated);
  EXPECT_EQ(migrated.error(), "duplicate column name: focus_json");
  // Version 4 shows that step 4 and its version write were kept even though step 5 failed, so each
  // step commits on its own.
  EXPECT_EQ(db.userVersion(), 4);
  // At version 3 race has no result_time_s and step 5 failed, so step 4 added this column.
  EXPECT_EQ(columns(db, "race").back(), "result_time_s");
}

#if defined(__unix__)
// How the child ended: at the chosen statement, after migrating fully, or any other way, such as a
// signal or a failed fork.
enum class ChildEnd { kEndedEarly, kFinished, kFailed };

// Migrates `file` in a child process that ends itself at once, as a kill or a
// power cut would, just before its `statement`-th SQL statement (counting from
// 1, the version read included).
ChildEnd migrateInChildEndingBefore(const std::filesystem::path& file, int statement) {
  // Used only for the deliberate early end, so it can't be mistaken for exit codes 0 and 1.
  constexpr int kEndedEarlyCode = 42;
  // A separate process lets _exit end it with the connection never closed and no rollback run, as
  // a kill would.
  const pid_t child = fork();
  if (child == 0) {
    auto db = Database::open(file);
    // The process ends without the machine stopping, so what it wrote reaches
    // the file either way; skipping the syncs only makes the sweep quicker.
    if (!db || !db->exec("PRAGMA synchronous = OFF")) _exit(1);
    // SQLITE_TRACE_STMT fires as each statement starts, so the count reaches zero just before
    // statement number `statement` runs, and the child exits before it takes effect.
    int left = statement;
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void*) {
          if (--*static_cast<int*>(context) == 0) _exit(kEndedEarlyCode);
          return 0;
        },
        &left);
    // Reached only when the countdown never hit zero, meaning migrating ran fewer statements than
    // `statement`.
    _exit(runMigrations(*db) ? 0 : 1);
  }
  int status = 0;
  // A failed fork, a failed wait or a death by signal all count as failure.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ChildEnd::kFailed;
  if (WEXITSTATUS(status) == kEndedEarlyCode) return ChildEnd::kEndedEarly;
  return WEXITSTATUS(status) == 0 ? ChildEnd::kFinished : ChildEnd::kFailed;
}

// Ends the migration before every one of its statements in turn, on a new
// file and on a version-3 file with rows; each time the next start must reach
// version 10 with the whole layout and every row.
TEST(MigrationsTest, MigrationEndedBeforeAnyStatementCompletesOnTheNextStart) {
  struct Fixture {
    const char* name;
    std::int64_t version;
    const char* rows;
  };
  // The empty rows string makes exec run no statement on the new file.
  const Fixture fixtures[] = {{"new file", 0, ""}, {"version 3 with rows", 3, kVersionThreeRows}};
  for (const Fixture& fixture : fixtures) {
    int endings = 0;
    // There is no upper bound: the count grows until the child finishes before reaching it, which
    // covers every statement the migration runs.
    for (int statement = 1;; ++statement) {
      SCOPED_TRACE(std::string(fixture.name) + ", ended before statement " + std::to_string(statement));
      testing::TempDir dir;
      {
        // A fresh file each round, so every early end starts from the same state.
        Database db = fileAtVersion(dir / "tarvolen.sqlite3", fixture.version);
        ASSERT_TRUE(db.exec(fixture.rows));
      }
      const ChildEnd end = migrateInChildEndingBefore(dir / "tarvolen.sqlite3", statement);
      ASSERT_NE(end, ChildEnd::kFailed);

      // The next start has to migrate whatever the ended child left behind.
      auto state = startHost(dir.path());
      ASSERT_TRUE(state) << state.error();
      auto db = (*state)->db.lock();
      ASSERT_TRUE(db);
      Database& d = **db;
      EXPECT_EQ(d.userVersion(), 10);
      EXPECT_EQ(strings(d, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"), kAllTables);
      EXPECT_EQ(columns(d, "block").size(), 16u);
      EXPECT_EQ(columns(d, "activity").size(), 22u);
      EXPECT_EQ(columns(d, "race").back(), "result_time_s");
      // Exactly one plan row: a step that was cut short and then rerun must not add a second one.
      EXPECT_EQ(strings(d, "SELECT id || '|' || name FROM plan"), std::vector<std::string>{"1|My plan"});
      if (fixture.version == 3) {
        EXPECT_EQ(strings(d, "SELECT name || '|' || distance_m FROM activity"),
                  std::vector<std::string>{"Morning run|10000.0"});
        EXPECT_EQ(strings(d, "SELECT name FROM race"), std::vector<std::string>{"Spring 10K"});
        EXPECT_EQ(strings(d, "SELECT overrides_json FROM block"), std::vector<std::string>{"{\"2\":40}"});
        EXPECT_EQ(strings(d, "SELECT value FROM setting"), std::vector<std::string>{"light"});
      }
      if (end == ChildEnd::kFinished) break;
      // From version 3 there are 7 steps left, so more than 14 endings are expected; from a new
      // file, more than 20.
      ++endings;
    }
    // Every step has at least its batch and its version write to end before.
    EXPECT_GT(endings, 2 * (10 - fixture.version)) << fixture.name;
  }
}
#endif

}  // namespace
}  // namespace tarvolen::host
