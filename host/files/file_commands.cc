/*
 * Answers the file store's commands by joining the database's candidate list with what is on disk.
 * candidates() picks the activity ids under the database lock, then releases it and checks each
 * stem for a ".fit" file or an ".unavailable" marker. filesStatus only counts these. fetchFiles
 * takes the Garmin try-lock, keeps the candidates that have neither, connects with the stored key
 * and downloads them one at a time with a pause between attempts. The other two commands read the
 * store directly.
 */
#include "host/files/file_commands.h"

#include <thread>

#include "core/calendar/dates.h"
#include "host/commands/base64_text.h"
#include "host/files/activity_file_store.h"
#include "host/files/download_candidates.h"
#include "host/files/file_stems.h"
#include "host/files/fit_extraction.h"
#include "host/garmin/garmin_texts.h"
#include "host/garmin/key_store.h"
#include "host/garmin/secret_text.h"

namespace tarvolen::host::files {
namespace {

// One candidate activity: its id, its file stem, and whether the store already has its ".fit" file
// or its ".unavailable" marker.
struct Candidate {
  std::string id;
  std::string stem;
  bool hasFit;
  bool unavailable;
};

// The candidates with what the store holds for each; fails on an invalid
// `today` or a database error.
std::expected<std::vector<Candidate>, std::string> candidates(AppState& state, std::string_view today) {
  const auto day = calendar::parseDate(today);
  // The cutoff is kCandidateDays before today. It is only computed when today parses, and it is
  // rejected if it falls outside the calendar's range.
  const auto since = day ? calendar::addDays(*day, -kCandidateDays) : calendar::Day{};
  if (!day || !calendar::inRange(since)) return std::unexpected(garmin::invalidDateText(today));
  std::vector<std::string> ids;
  {
    auto db = state.db.lock();
    if (!db) return std::unexpected(db.error());
    auto found = downloadCandidates(**db, calendar::toIso(since));
    if (!found) return std::unexpected(found.error());
    ids = std::move(*found);
  }
  std::vector<Candidate> list;
  list.reserve(ids.size());
  for (std::string& id : ids) {
    std::string stem = fileStem(id);
    const bool hasFit = hasStoredFile(state.dataDir, stem, "fit");
    const bool unavailable = hasStoredFile(state.dataDir, stem, "unavailable");
    list.push_back({std::move(id), std::move(stem), hasFit, unavailable});
  }
  return list;
}

Json fetchReport(std::int64_t downloaded, std::int64_t remaining, const std::vector<std::string>& failed,
                 std::int64_t unavailable, bool rateLimited) {
  Json report = Json::object();
  report["downloaded"] = downloaded;
  report["remaining"] = remaining;
  report["failed"] = failed;
  report["unavailable"] = unavailable;
  report["rateLimited"] = rateLimited;
  return report;
}

}  // namespace

CommandResult filesStatus(AppState& state, std::string_view today) {
  auto list = candidates(state, today);
  if (!list) return std::unexpected(list.error());
  std::int64_t have = 0;
  std::int64_t unavailable = 0;
  for (const Candidate& candidate : *list) {
    // An ".unavailable" marker counts as handled, so have plus the still-missing candidates always
    // equals total.
    if (candidate.hasFit || candidate.unavailable) ++have;
    if (candidate.unavailable) ++unavailable;
  }
  Json status = Json::object();
  status["have"] = have;
  status["total"] = list->size();
  status["unavailable"] = unavailable;
  return status;
}

CommandResult fetchFiles(AppState& state, const garmin::GarminService& service, std::string_view today,
                         std::uint32_t maxAttempts) {
  // Fails at once, without waiting, when another Garmin operation holds the lock.
  auto garminLock = state.garmin.tryLock(garmin::kSyncRunningText);
  if (!garminLock) return std::unexpected(garminLock.error());

  auto list = candidates(state, today);
  if (!list) return std::unexpected(list.error());
  std::vector<Candidate> missing;
  for (Candidate& candidate : *list) {
    if (!candidate.hasFit && !candidate.unavailable) missing.push_back(std::move(candidate));
  }
  // Nothing left to fetch answers an all-zero report without loading the key or connecting.
  if (missing.empty()) return fetchReport(0, 0, {}, 0, false);

  const auto key = garmin::loadKey(state.dataDir, garmin::legacyKeyHome());
  if (!key) return std::unexpected(std::string(garmin::kNoKeyText));
  auto client = garmin::connectGarmin(service, key->key);
  if (!client) return std::unexpected(garmin::hideSecrets(client.error(), {key->key}));
  // Every error text leaving this command passes through this, so neither the key nor the session
  // token appears in a reply.
  auto hidden = [&](const std::string& text) { return garmin::hideSecrets(text, {key->key, client->token}); };

  std::int64_t downloaded = 0;
  std::int64_t remaining = static_cast<std::int64_t>(missing.size());
  std::int64_t unavailable = 0;
  std::vector<std::string> failed;
  bool rateLimited = false;
  std::uint32_t attempts = 0;
  for (const Candidate& candidate : missing) {
    // Every attempt counts, failed ones too. With maxAttempts 3 and 5 missing candidates, at most
    // 3 downloads run and remaining starts at 5.
    if (attempts >= maxAttempts) break;
    ++attempts;
    auto download = garmin::downloadActivityFile(*client, candidate.stem);
    if (download) {
      auto fit = takeFitFile(*download);
      // A download with no usable FIT file is handled like a failed write: the candidate goes to
      // failed and stays missing for the next run.
      auto stored = fit ? storeActivityFile(state.dataDir, candidate.stem, "fit", *fit)
                        : std::expected<void, std::string>(std::unexpected(fit.error()));
      if (stored) {
        ++downloaded;
        --remaining;
      } else {
        failed.push_back(candidate.id + ": " + hidden(stored.error()));
      }
    } else if (download.error().kind == garmin::DownloadError::Kind::NotFound) {
      // A 404 is final: the marker stops every later attempt for this activity.
      if (auto marked = storeActivityFile(state.dataDir, candidate.stem, "unavailable", ""); !marked) {
        // Failing to write the marker ends the whole command with an error, dropping the counts
        // gathered so far.
        return std::unexpected(hidden(marked.error()));
      }
      ++unavailable;
      --remaining;
    } else if (download.error().kind == garmin::DownloadError::Kind::RateLimited) {
      rateLimited = true;
      // Stops at once, without the pause; remaining still counts this candidate and every one
      // after it.
      break;
    } else {
      // Other download errors are recorded but leave the candidate counted in remaining, so a
      // later fetch tries it again.
      failed.push_back(candidate.id + ": " + hidden(download.error().text));
    }
    // The pause follows every attempt except a rate limit, even the last one before the loop ends.
    std::this_thread::sleep_for(service.downloadSpacing);
  }
  return fetchReport(downloaded, remaining, failed, unavailable, rateLimited);
}

CommandResult readActivityFile(AppState& state, std::string_view activityId) {
  auto bytes = readStoredActivityFile(state.dataDir, activityId);
  // Any read failure, not only a missing file, answers this text.
  if (!bytes) return std::unexpected("No file for " + std::string(activityId) + " yet");
  return base64Text(*bytes);
}

CommandResult listActivityFileIds(AppState& state) { return Json(storedActivityFileIds(state.dataDir)); }

}  // namespace tarvolen::host::files
