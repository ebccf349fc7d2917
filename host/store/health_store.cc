/*
 * Keeps one daily_health row per date. listHealth reads every day from a given date on, mapping
 * the twelve selected columns in order onto HealthDay fields. upsertHealthDay binds the same
 * twelve values in the same order. Only the date falls back to empty text when NULL; every other
 * field simply comes back empty.
 */
#include "host/store/health_store.h"

#include "host/store/run_statement.h"

namespace tarvolen::host {

DbResult<std::vector<records::HealthDay>> listHealth(Database& db, std::string_view from) {
  auto stmt = prepareBound(db,
                           "SELECT date, resting_hr, hrv_night, hrv_weekly, hrv_status, hrv_low, hrv_high, sleep_s, "
                           "sleep_score, body_battery_max, body_battery_min, stress_avg FROM daily_health "
                           "WHERE date >= ?1 ORDER BY date",
                           from);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<records::HealthDay> days;
  // Each row is copied and the lambda reports success, so the walk goes on until the rows run out
  // or forEachRow itself fails.
  auto status = forEachRow(*stmt, [&](Statement& s) -> DbStatus {
    records::HealthDay day;
    day.date = s.columnText(0).value_or("");
    day.restingHr = s.columnReal(1);
    day.hrvNight = s.columnReal(2);
    day.hrvWeekly = s.columnReal(3);
    day.hrvStatus = s.columnText(4);
    day.hrvLow = s.columnReal(5);
    day.hrvHigh = s.columnReal(6);
    day.sleepS = s.columnReal(7);
    day.sleepScore = s.columnReal(8);
    day.bodyBatteryMax = s.columnReal(9);
    day.bodyBatteryMin = s.columnReal(10);
    day.stressAvg = s.columnReal(11);
    days.push_back(std::move(day));
    return {};
  });
  // On a failed walk the days already read are dropped and only the error is returned.
  if (!status) return std::unexpected(status.error());
  return days;
}

DbStatus upsertHealthDay(Database& db, const records::HealthDay& day) {
  // COALESCE keeps the stored value whenever the new one is NULL: a stored resting_hr of 52
  // survives a fetch that brings only sleep_s, while a new value of 50 replaces it. updated_at is
  // named only in the conflict branch, so it is reset on every merge and a fresh row takes the
  // table's own value.
  return runStatement(
      db,
      "INSERT INTO daily_health (date, resting_hr, hrv_night, hrv_weekly, hrv_status, hrv_low, hrv_high, sleep_s, "
      "sleep_score, body_battery_max, body_battery_min, stress_avg) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
      "ON CONFLICT(date) DO UPDATE SET resting_hr = COALESCE(excluded.resting_hr, resting_hr), "
      "hrv_night = COALESCE(excluded.hrv_night, hrv_night), hrv_weekly = COALESCE(excluded.hrv_weekly, hrv_weekly), "
      "hrv_status = COALESCE(excluded.hrv_status, hrv_status), hrv_low = COALESCE(excluded.hrv_low, hrv_low), "
      "hrv_high = COALESCE(excluded.hrv_high, hrv_high), sleep_s = COALESCE(excluded.sleep_s, sleep_s), "
      "sleep_score = COALESCE(excluded.sleep_score, sleep_score), "
      "body_battery_max = COALESCE(excluded.body_battery_max, body_battery_max), "
      "body_battery_min = COALESCE(excluded.body_battery_min, body_battery_min), "
      "stress_avg = COALESCE(excluded.stress_avg, stress_avg), updated_at = datetime('now')",
      day.date, day.restingHr, day.hrvNight, day.hrvWeekly, day.hrvStatus, day.hrvLow, day.hrvHigh, day.sleepS,
      day.sleepScore, day.bodyBatteryMax, day.bodyBatteryMin, day.stressAvg);
}

}  // namespace tarvolen::host
