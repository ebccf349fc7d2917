/*
 * Brings a database file's schema up to kSchemaVersion by running numbered SQL scripts in order.
 * Each script is a constant in an array whose index is the step number minus one. runMigrations
 * reads the file's stored user_version and runs only the steps above it. Each step and its version
 * write commit together, so a file is always at some whole step. Stored version 7, for example,
 * runs steps 8, 9 and 10 as three separate commits; a version of 12 runs none.
 */
#include "host/db/migrations.h"

#include <array>

namespace tarvolen::host {
namespace {

// Every statement here uses IF NOT EXISTS, so running this step over tables that already exist
// does not fail.
constexpr std::string_view kStep1 = R"sql(
CREATE TABLE IF NOT EXISTS activity (
  id TEXT PRIMARY KEY,
  start_local TEXT NOT NULL,
  sport_type TEXT NOT NULL,
  name TEXT NOT NULL,
  distance_m REAL,
  moving_time_s REAL,
  elapsed_time_s REAL,
  elevation_gain_m REAL,
  avg_speed_mps REAL,
  max_speed_mps REAL,
  avg_cadence REAL,
  relative_effort REAL,
  calories REAL,
  is_commute INTEGER,
  is_trainer INTEGER,
  tags_json TEXT,
  source TEXT NOT NULL,
  imported_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX IF NOT EXISTS activity_start ON activity(start_local);
CREATE TABLE IF NOT EXISTS setting (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

// INSERT OR IGNORE seeds the single plan row with id 1; the race, goal, block and
// commute_exception rows below point to it through plan_id.
constexpr std::string_view kStep2 = R"sql(
CREATE TABLE IF NOT EXISTS plan (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  commute_km_per_week REAL NOT NULL DEFAULT 0
);
INSERT OR IGNORE INTO plan (id, name, commute_km_per_week) VALUES (1, 'My plan', 0);
CREATE TABLE IF NOT EXISTS race (
  id TEXT PRIMARY KEY,
  plan_id INTEGER NOT NULL REFERENCES plan(id),
  name TEXT NOT NULL,
  date TEXT NOT NULL,
  lane TEXT NOT NULL,
  distance_m REAL,
  priority TEXT NOT NULL,
  tentative INTEGER
);
CREATE TABLE IF NOT EXISTS goal (
  id TEXT PRIMARY KEY,
  plan_id INTEGER NOT NULL REFERENCES plan(id),
  kind TEXT NOT NULL,
  data_json TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS block (
  id TEXT PRIMARY KEY,
  plan_id INTEGER NOT NULL REFERENCES plan(id),
  lane TEXT NOT NULL,
  kind TEXT NOT NULL,
  name TEXT NOT NULL,
  start_week TEXT NOT NULL,
  weeks INTEGER NOT NULL,
  start_km REAL NOT NULL,
  peak_km REAL NOT NULL,
  cutback_every INTEGER,
  cutback_factor REAL NOT NULL,
  overrides_json TEXT NOT NULL DEFAULT '{}',
  notes TEXT
);
CREATE INDEX IF NOT EXISTS block_plan_start ON block(plan_id, start_week);
CREATE TABLE IF NOT EXISTS commute_exception (
  plan_id INTEGER NOT NULL REFERENCES plan(id),
  week_start TEXT NOT NULL,
  km REAL NOT NULL,
  PRIMARY KEY (plan_id, week_start)
);
)sql";

constexpr std::string_view kStep3 = R"sql(
CREATE TABLE IF NOT EXISTS week_edit (
  plan_id INTEGER NOT NULL REFERENCES plan(id),
  week_start TEXT NOT NULL,
  data_json TEXT NOT NULL,
  PRIMARY KEY (plan_id, week_start)
);
CREATE TABLE IF NOT EXISTS fitness_test (
  id TEXT PRIMARY KEY,
  date TEXT NOT NULL,
  distance_m REAL NOT NULL,
  duration_s REAL NOT NULL,
  avg_hr_last20 REAL,
  notes TEXT
);
CREATE TABLE IF NOT EXISTS ignored_finding (
  plan_id INTEGER NOT NULL REFERENCES plan(id),
  finding_id TEXT NOT NULL,
  ignored_at TEXT NOT NULL DEFAULT (datetime('now')),
  PRIMARY KEY (plan_id, finding_id)
);
)sql";

// ADD COLUMN has no IF NOT EXISTS form, so this and the later ALTER steps fail if run twice; only
// the stored user_version keeps them from running again.
constexpr std::string_view kStep4 = "ALTER TABLE race ADD COLUMN result_time_s REAL;";

constexpr std::string_view kStep5 = "ALTER TABLE block ADD COLUMN focus_json TEXT;";

constexpr std::string_view kStep6 = R"sql(
ALTER TABLE activity ADD COLUMN training_load REAL;
ALTER TABLE activity ADD COLUMN avg_hr REAL;
ALTER TABLE activity ADD COLUMN max_hr REAL;
ALTER TABLE activity ADD COLUMN hr_zones_json TEXT;
)sql";

constexpr std::string_view kStep7 = R"sql(
CREATE TABLE IF NOT EXISTS daily_health (
  date TEXT PRIMARY KEY,
  resting_hr REAL,
  hrv_night REAL,
  hrv_weekly REAL,
  hrv_status TEXT,
  hrv_low REAL,
  hrv_high REAL,
  sleep_s REAL,
  sleep_score REAL,
  body_battery_max REAL,
  body_battery_min REAL,
  stress_avg REAL,
  updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);
)sql";

constexpr std::string_view kStep8 = R"sql(
CREATE TABLE IF NOT EXISTS activity_metrics (
  activity_id TEXT PRIMARY KEY,
  version INTEGER NOT NULL,
  json TEXT NOT NULL,
  computed_at TEXT NOT NULL DEFAULT (datetime('now'))
);
)sql";

constexpr std::string_view kStep9 = "ALTER TABLE block ADD COLUMN runs_per_week INTEGER;";

constexpr std::string_view kStep10 = "ALTER TABLE block ADD COLUMN cutback_weeks_json TEXT;";

// The array is sized by kSchemaVersion, so listing more scripts than that count does not compile;
// a new step needs both a script here and a raised kSchemaVersion.
constexpr std::array<std::string_view, kSchemaVersion> kSteps = {
    kStep1, kStep2, kStep3, kStep4, kStep5, kStep6, kStep7, kStep8, kStep9, kStep10,
};

}  // namespace

// The span views the namespace-level constant array, so it stays valid for the whole program.
std::span<const std::string_view> migrationSteps() { return kSteps; }

DbStatus runMigrations(Database& db) {
  // A failure reading the version returns before any step runs.
  auto version = db.userVersion();
  if (!version) return std::unexpected(version.error());
  for (std::int64_t step = 1; step <= kSchemaVersion; ++step) {
    // Steps at or below the stored version are skipped, so a file already at 10 or above only
    // reads its version.
    if (step <= *version) continue;
    // A step and the version that counts it commit together (SQLite's schema
    // changes are transactional): a process ended part-way leaves the file at
    // the last whole step, never with a step done but not counted, which the
    // next start could not repeat.
    auto tx = Transaction::begin(db);
    if (!tx) return std::unexpected(tx.error());
    // The step number is 1-based and the array is 0-based, so step 4 runs kSteps[3]. Any failure
    // returns at once, and later steps stay unrun.
    if (auto status = db.exec(kSteps[static_cast<std::size_t>(step - 1)]); !status) return status;
    if (auto status = db.setUserVersion(step); !status) return status;
    if (auto status = tx->commit(); !status) return status;
  }
  // Reached with the file at kSchemaVersion, or left unchanged if it was already above it.
  return {};
}

}  // namespace tarvolen::host
