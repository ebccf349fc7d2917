/*
 * Copies the Garmin activity list and three daily health sources into the database in phases.
 * First it checks the key and the date, then reads the last sync to size the activity window. The
 * network fetch runs with no database lock held; activities and twin merging are then written in
 * one transaction, the settings are updated, and health days go in a second transaction. The
 * settings garmin_last_sync and garmin_health_since carry state between runs and decide how far
 * back the next run looks. Errors from requests and database writes pass through hideSecrets with
 * the key and, once connected, the token.
 */
#include "host/garmin/garmin_sync.h"

#include <optional>

#include "core/calendar/dates.h"
#include "host/garmin/activity_list.h"
#include "host/garmin/activity_mapping.h"
#include "host/garmin/garmin_texts.h"
#include "host/garmin/health_days.h"
#include "host/garmin/health_fetch.h"
#include "host/garmin/key_store.h"
#include "host/garmin/secret_text.h"
#include "host/garmin/twin_merge.h"
#include "host/settings/settings_store.h"
#include "host/store/activity_store.h"
#include "host/store/health_store.h"

namespace tarvolen::host::garmin {
namespace {

// Counts from one writeActivities run; newest is the greatest startLocal seen, and stays empty
// when no item mapped to a row.
struct ActivityWrite {
  std::int64_t inserted = 0;
  std::int64_t updated = 0;
  std::int64_t merged = 0;
  std::int64_t total = 0;
  std::optional<std::string> newest;
};

// Writes every mapped activity and merges twins in one transaction.
DbResult<ActivityWrite> writeActivities(Database& db, const std::vector<Json>& activities) {
  ActivityWrite result;
  auto transaction = Transaction::begin(db);
  if (!transaction) return std::unexpected(transaction.error());
  for (const Json& item : activities) {
    auto row = mapGarminActivity(item);
    // An item that does not map to a row is skipped and counted nowhere, so inserted plus updated
    // can be below the report's fetched.
    if (!row) continue;
    // Checked before the upsert because both the counter to raise and the commute flag depend on
    // whether the row existed before this write.
    auto exists = activityExists(db, row->id);
    if (!exists) return std::unexpected(exists.error());
    // The commute flag is decided once, for a new row; later syncs keep it.
    row->isCommute = !*exists && isNewCommuteRide(*row);
    if (auto written = upsertActivity(db, *row, ActivityUpsertForm::Garmin); !written) {
      return std::unexpected(written.error());
    }
    // Raises whichever counter the existence check chose.
    ++(*exists ? result.updated : result.inserted);
    // The newest start is chosen by plain string comparison of startLocal values.
    if (!result.newest || row->startLocal > *result.newest) result.newest = row->startLocal;
  }
  // Twins are merged before commit, so the merge sees the rows just written and is committed
  // together with them.
  auto merged = mergeTwins(db);
  if (!merged) return std::unexpected(merged.error());
  result.merged = *merged;
  if (auto committed = transaction->commit(); !committed) return std::unexpected(committed.error());
  // Counted after commit, over every activity in the database, not only this run's.
  auto total = activityCount(db);
  if (!total) return std::unexpected(total.error());
  result.total = *total;
  return result;
}

// healthSince is given only while no health start date is stored; it is written in the same
// transaction as the days.
DbStatus writeHealthDays(Database& db, const std::vector<records::HealthDay>& days,
                         const std::optional<std::string>& healthSince) {
  auto transaction = Transaction::begin(db);
  if (!transaction) return std::unexpected(transaction.error());
  for (const auto& day : days) {
    if (auto written = upsertHealthDay(db, day); !written) return written;
  }
  if (healthSince) {
    if (auto written = writeSetting(db, "garmin_health_since", *healthSince); !written) return written;
  }
  return transaction->commit();
}

}  // namespace

CommandResult garminSync(AppState& state, const GarminService& service, bool full, std::string_view today) {
  // A second caller that cannot take the Garmin lock returns the lock's error at once instead of
  // waiting.
  auto garminLock = state.garmin.tryLock(kSyncRunningText);
  if (!garminLock) return std::unexpected(garminLock.error());

  const auto key = loadKey(state.dataDir, legacyKeyHome());
  if (!key) return std::unexpected(std::string(kNoKeyText));
  auto client = connectGarmin(service, key->key);
  // Only the key can appear in this text, since no token exists before a client is made.
  if (!client) return std::unexpected(hideSecrets(client.error(), {key->key}));
  // Every text this command hands back passes through here.
  auto hidden = [&](const std::string& text) { return hideSecrets(text, {key->key, client->token}); };

  // Checked even for a full sync, which computes no activity window: an
  // invalid date must fail before anything is written, not after.
  const auto day = calendar::parseDate(today);
  // A date whose look-back has no ISO form (before year 0) is no use either.
  if (!day || !calendar::inRange(calendar::addDays(*day, -kFirstSyncDays))) return std::unexpected(invalidDateText(today));
  // Stays empty for a full sync; otherwise it ends on today.
  std::optional<DateRange> activityWindow;
  {
    // This lock is released at the end of the block, before any request goes out.
    auto db = state.db.lock();
    if (!db) return std::unexpected(db.error());
    auto lastSync = readSetting(**db, "garmin_last_sync");
    if (!lastSync) return std::unexpected(hidden(lastSync.error()));
    if (!full) {
      // No last-sync value means a first sync: the window starts 731 days before today, otherwise
      // 14 days before.
      const int back = *lastSync ? kLaterSyncDays : kFirstSyncDays;
      activityWindow = DateRange{calendar::toIso(calendar::addDays(*day, -back)), std::string(today)};
    }
  }

  // Runs with no database lock held.
  auto activities = fetchActivityList(*client, activityWindow);
  if (!activities) return std::unexpected(hidden(activities.error()));

  ActivityWrite written;
  bool healthSinceSet = false;
  {
    auto db = state.db.lock();
    if (!db) return std::unexpected(db.error());
    auto result = writeActivities(**db, *activities);
    if (!result) return std::unexpected(hidden(result.error()));
    written = std::move(*result);
    // Written after the activity transaction has committed; if this write fails, the activities
    // stay stored and the previous last-sync value remains.
    auto status = writeSetting(**db, "garmin_last_sync", today);
    // garmin_full_sync is written only when the last-sync write succeeded.
    if (status && full) status = writeSetting(**db, "garmin_full_sync", today);
    if (!status) return std::unexpected(hidden(status.error()));
    auto healthSince = readSetting(**db, "garmin_health_since");
    if (!healthSince) return std::unexpected(hidden(healthSince.error()));
    healthSinceSet = healthSince->has_value();
  }

  // Looks back 731 days on a full sync or while no health history has been started, otherwise 14
  // days.
  const calendar::Day healthFirst =
      calendar::addDays(*day, full || !healthSinceSet ? -kFirstSyncDays : -kLaterSyncDays);

  std::int64_t healthDays = 0;
  std::optional<std::string> healthError;
  auto health = fetchHealth(*client, healthFirst, *day);
  // The activities committed above stay in place when the health fetch fails.
  if (!health) {
    healthError = hidden(health.error());
  } else {
    const auto days = buildHealthDays(*health);
    auto db = state.db.lock();
    if (!db) return std::unexpected(db.error());
    // garmin_health_since records the first day of the first successful health write; later runs
    // pass nothing and leave it as it is.
    const auto since = healthSinceSet ? std::nullopt : std::optional<std::string>(calendar::toIso(healthFirst));
    if (auto stored = writeHealthDays(**db, days, since); !stored) return std::unexpected(hidden(stored.error()));
    healthDays = static_cast<std::int64_t>(days.size());
  }

  Json report = Json::object();
  // Counts every listed item, including those that did not map to a row.
  report["fetched"] = activities->size();
  report["inserted"] = written.inserted;
  report["updated"] = written.updated;
  report["stravaMerged"] = written.merged;
  report["totalInDb"] = written.total;
  report["newest"] = written.newest ? Json(*written.newest) : Json(nullptr);
  report["healthDays"] = healthDays;
  report["healthError"] = healthError ? Json(*healthError) : Json(nullptr);
  return report;
}

}  // namespace tarvolen::host::garmin
