/*
 * Builds a FileSummary from a decoded activity, preferring the file's session totals and deriving
 * each missing figure from the samples. movingTimeS and elevationGainM are the sample-based
 * fallbacks. Mean gathers a sum, a count and the largest value of heart rate or cadence in one
 * pass.
 */
#include "core/analysis/decoding/file_summary.h"

#include <algorithm>

#include "core/analysis/decoding/climb_counter.h"
#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/sport_type.h"
#include "core/numbers/rounding.h"

namespace tarvolen::decoding {

namespace {

constexpr double kMaxMovingStepS = 10;
constexpr double kMinMovingSpeedMps = 0.5;
constexpr double kMinHeartRate = 30;

struct Mean {
  double sum = 0;
  int count = 0;
  std::optional<double> max;
  void add(double v) {
    sum += v;
    ++count;
    max = max ? std::max(*max, v) : v;
  }
  std::optional<double> roundedMean() const {
    if (count == 0) return std::nullopt;
    return numbers::roundHalfUp(sum / count);
  }
};

template <class T>
std::optional<T> either(const std::optional<T>& first, const std::optional<T>& second) {
  return first ? first : second;
}

}  // namespace

std::optional<double> elevationGainM(std::span<const ActivitySample> samples) {
  ClimbCounter climb;
  for (const ActivitySample& s : samples)
    if (s.altitudeM) climb.add(*s.altitudeM);
  // Only samples with an altitude reach the counter, and the result is empty while the counter has
  // no reference.
  if (!climb.reference) return std::nullopt;
  return climb.gain;
}

double movingTimeS(std::span<const ActivitySample> samples) {
  double moving = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    double step = static_cast<double>(samples[i].t - samples[i - 1].t);
    // A sample without a speed counts as moving. With t = 0, 5, 20 and speeds of 3 m/s, the 5 s
    // step adds; the 15 s step, over kMaxMovingStepS, does not, giving 5 s.
    bool moved = !samples[i].speedMps || *samples[i].speedMps >= kMinMovingSpeedMps;
    if (step > 0 && step <= kMaxMovingStepS && moved) moving += step;
  }
  return moving;
}

std::expected<FileSummary, std::string> summarizeActivityFile(const DecodedActivity& a, long long zoneOffsetS) {
  if (!a.start) return std::unexpected("the file has no start time");
  const ActivityTotals totals = a.totals.value_or(ActivityTotals{});

  // Without a session elapsed time, the last sample's t is used, since t counts from the start.
  double elapsed = totals.elapsedS ? *totals.elapsedS : (a.records.empty() ? 0.0 : static_cast<double>(a.records.back().t));

  // Figures from samples are worked out only where the totals give none:
  // a long FIT file's session usually has them all.
  std::optional<double> distance = totals.distanceM;
  if (!distance) {
    for (const ActivitySample& s : a.records) {
      // The largest distance is kept rather than the last, so a trailing sample with a smaller
      // distance does not shrink the total.
      if (s.distanceM) distance = distance ? std::max(*distance, *s.distanceM) : *s.distanceM;
    }
  }

  Mean hr;
  Mean cadence;
  // When the totals give avgHr but not maxHr, the samples are still walked, and either below keeps
  // the totals' average.
  const bool hrFromSamples = !totals.avgHr || !totals.maxHr;
  const bool cadenceFromSamples = !totals.avgCadence;
  if (hrFromSamples || cadenceFromSamples) {
    for (const ActivitySample& s : a.records) {
      if (s.hr && *s.hr > kMinHeartRate) hr.add(*s.hr);
      if (s.cadence && *s.cadence > 0) cadence.add(*s.cadence);
    }
  }

  double moving = 0;
  if (totals.timerS) {
    moving = *totals.timerS;
  } else {
    double movingFromSamples = movingTimeS(a.records);
    // When the samples give no moving time either, the elapsed time stands in.
    moving = movingFromSamples > 0 ? movingFromSamples : elapsed;
  }

  FileSummary out;
  out.startLocal = wallClockText(*a.start, a.localOffsetS.value_or(zoneOffsetS));
  out.sportType = sportTypeOf(a.sport);
  if (distance) out.distanceM = numbers::roundToDecimals(*distance, 1);
  out.movingTimeS = static_cast<long long>(numbers::roundHalfUp(moving));
  out.elapsedTimeS = static_cast<long long>(numbers::roundHalfUp(elapsed));
  if (totals.ascentM) {
    out.elevationGainM = totals.ascentM;
  } else if (std::optional<double> gain = elevationGainM(a.records)) {
    out.elevationGainM = numbers::roundHalfUp(*gain);
  }
  out.avgHr = either(totals.avgHr, hr.roundedMean());
  out.maxHr = either(totals.maxHr, hr.max);
  out.avgCadence = either(totals.avgCadence, cadence.roundedMean());
  // Unrounded distance is divided by the rounded moving time: 10000.04 m over 2999.6 s, rounded to
  // 3000, gives about 3.333 m/s. At 0 s the speed is skipped, which avoids a division by zero.
  if (distance && out.movingTimeS > 0) out.avgSpeedMps = *distance / static_cast<double>(out.movingTimeS);
  return out;
}

}  // namespace tarvolen::decoding
