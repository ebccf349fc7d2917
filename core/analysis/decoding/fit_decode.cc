/*
 * Builds a DecodedActivity from FIT bytes. It reads the messages, merges separate heart-rate
 * messages into the records, then rebases record and lap times on the first record's FIT time.
 * Sport and totals come from the first session, and the local offset from the first activity
 * message. Lap and total values pass through finiteOrNone, and the reader's errors are kept as the
 * activity's messages.
 */
#include "core/analysis/decoding/fit_decode.h"

#include <cstdlib>
#include <utility>

#include "core/analysis/decoding/fit/fit_messages.h"
#include "core/analysis/decoding/fit/fit_sports.h"
#include "core/analysis/decoding/fit/fit_time.h"
#include "core/analysis/decoding/fit/heart_rate_merge.h"

namespace tarvolen::decoding {

namespace {

// 18 hours in seconds, the widest local offset accepted.
constexpr long long kMaxLocalOffsetS = 18 * 3600;

std::optional<double> finite(const std::optional<double>& v) { return v ? finiteOrNone(*v) : std::nullopt; }

// Seconds from the reference to a FIT time; 0 when either is kNoFitTime.
long long secondsSince(long long reference, long long time) {
  if (reference == fit::kNoFitTime || time == fit::kNoFitTime) return 0;
  // A lap that starts before the first record gets a negative time.
  return time - reference;
}

std::optional<long long> localOffset(const std::optional<fit::ActivityMessage>& activity) {
  if (!activity || !activity->timestamp || !activity->localTimestamp) return std::nullopt;
  // A device-relative activity time gives no offset even when a local time is present.
  if (!fit::fitInstant(*activity->timestamp)) return std::nullopt;
  // Both are FIT seconds, so the epoch cancels out.
  long long offset = static_cast<long long>(std::int64_t{*activity->localTimestamp} - std::int64_t{*activity->timestamp});
  if (std::llabs(offset) > kMaxLocalOffsetS) return std::nullopt;
  return offset;
}

ActivityTotals totalsOf(const fit::SessionMessage& s) {
  return ActivityTotals{.distanceM = finite(s.totalDistanceM),
                        .timerS = finite(s.totalTimerS),
                        .elapsedS = finite(s.totalElapsedS),
                        .ascentM = finite(s.totalAscentM),
                        .avgHr = finite(s.avgHeartRate),
                        .maxHr = finite(s.maxHeartRate),
                        .avgCadence = finite(s.avgCadence)};
}

}  // namespace

std::expected<DecodedActivity, std::string> decodeFit(std::span<const std::uint8_t> bytes) {
  if (!fit::isFitFile(bytes)) return std::unexpected("not a FIT file");
  fit::FitMessages messages = fit::readFitMessages(bytes);
  // With at least one record the read still decodes, and the errors travel on in out.messages.
  if (!messages.errors.empty() && messages.records.empty()) {
    return std::unexpected("unreadable FIT file: " + messages.errors.front());
  }
  // This must run before the rebase below, because it compares record t with events in FIT
  // seconds.
  fit::mergeHeartRates(messages.heartRates, messages.records);

  DecodedActivity out;
  // Sample times count from the first record's time; all are 0 when it has none.
  const long long reference = messages.records.empty() ? fit::kNoFitTime : messages.records.front().t;
  // fitInstant is empty for a device-relative time, so start stays empty while times are still
  // rebased.
  if (reference != fit::kNoFitTime) out.start = fit::fitInstant(static_cast<std::uint32_t>(reference));
  // Records at FIT times 1000 and 1005 become 0 and 5.
  for (ActivitySample& r : messages.records) r.t = secondsSince(reference, r.t);
  out.records = std::move(messages.records);
  out.laps.reserve(messages.laps.size());
  for (const fit::LapMessage& l : messages.laps) {
    out.laps.push_back(ActivityLap{
        .startT = secondsSince(reference, l.startTime ? *l.startTime : fit::kNoFitTime),
        .distanceM = finite(l.totalDistanceM).value_or(0),
        .timerS = finite(l.totalTimerS).value_or(0),
        .avgHr = finite(l.avgHeartRate),
        .avgSpeedMps = finite(l.enhancedAvgSpeedMps ? l.enhancedAvgSpeedMps : l.avgSpeedMps),
    });
  }
  out.totals = ActivityTotals{};
  if (messages.firstSession) {
    // The sport stays empty when the number has no profile name.
    if (messages.firstSession->sport) out.sport = fit::sportName(*messages.firstSession->sport);
    out.totals = totalsOf(*messages.firstSession);
  }
  out.localOffsetS = localOffset(messages.firstActivity);
  out.messages = std::move(messages.errors);
  return out;
}

}  // namespace tarvolen::decoding
