// The activity metrics against a plain reference: every figure worked out on
// its own, one window size at a time, with the points each needs gathered
// first, exactly as the algorithm is worded. The fast computation shares
// passes and skips work; on random runs both must give the same record, bit
// for bit.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/metrics_json.h"
#include "core/numbers/rounding.h"

namespace tarvolen::metrics {
namespace {

using decoding::ActivitySample;
using decoding::DecodedActivity;
using decoding::DistancePoint;
using numbers::roundHalfUp;
using numbers::roundToDecimals;
using Points = std::vector<DistancePoint>;

// Uses two pointers. For each end, start moves forward while the next point would still leave
// distanceM covered, so s[start] is the latest start that reaches the distance. The surplus is
// taken off pro rata within the first step, assuming even speed there. With 7 s steps at 4:00/km,
// the end at 245 s covers 1020.83 m; the first step is 29.17 m in 7 s, so 20.83 / 29.17 × 7 = 5 s
// comes off, giving 240 s.
std::optional<double> referenceBestTime(const Points& s, double distanceM) {
  std::optional<double> best;
  std::size_t start = 0;
  for (std::size_t end = 0; end < s.size(); ++end) {
    while (start + 1 <= end && s[end].d - s[start + 1].d >= distanceM) ++start;
    double covered = s[end].d - s[start].d;
    // A window of one point, or one that still falls short of the distance, gives no time.
    if (start == end || covered < distanceM) continue;
    double time = s[end].t - s[start].t;
    double stepD = s[start + 1].d - s[start].d;
    double stepT = s[start + 1].t - s[start].t;
    if (stepD > 0) time -= (covered - distanceM) / stepD * stepT;
    // Strict comparison keeps the first of equal times. Zero or negative times, from points
    // sharing a timestamp, are never counted.
    if (time > 0 && (!best || time < *best)) best = time;
  }
  return best;
}

// The first window with the greatest distance of those spanning at most
// `maxSpanS` and at least `minSpanS`, and the mean heart rate kept as a
// running sum while the window slides.
struct ReferenceWindow {
  // Index into the series of the window's first point.
  std::size_t start = 0;
  double distanceM = 0;
  // Mean over the window's points that carry a heart rate; empty when none do.
  std::optional<double> avgHr;
};

// For a 180 s window only spans from 176.4 to 180 s count. The heart-rate sum and count follow the
// window exactly: a point enters when it becomes the end and leaves when start passes it. Strict
// greater-than keeps the earliest of equally long windows.
std::optional<ReferenceWindow> referenceLongestWindow(const Points& s, double maxSpanS, double minSpanS) {
  std::optional<ReferenceWindow> best;
  double hrSum = 0;
  int hrCount = 0;
  std::size_t start = 0;
  for (std::size_t end = 0; end < s.size(); ++end) {
    if (s[end].hr) hrSum += *s[end].hr, ++hrCount;
    while (s[end].t - s[start].t > maxSpanS) {
      if (s[start].hr) hrSum -= *s[start].hr, --hrCount;
      ++start;
    }
    // A span this short means the window is still growing and is not yet a candidate.
    if (s[end].t - s[start].t < minSpanS) continue;
    double distance = s[end].d - s[start].d;
    if (best && distance <= best->distanceM) continue;
    best = ReferenceWindow{start, distance, hrCount > 0 ? std::optional<double>(hrSum / hrCount) : std::nullopt};
  }
  return best;
}

bool referenceSteady(const Points& s) {
  std::vector<double> speeds;
  std::size_t from = 0;
  double mark = 60;
  while (!s.empty() && mark <= s.back().t) {
    std::size_t to = from;
    while (to + 1 < s.size() && s[to].t < mark) ++to;
    double dt = s[to].t - s[from].t;
    if (dt > 0 && (s[to].d - s[from].d) / dt > 1) speeds.push_back((s[to].d - s[from].d) / dt);
    from = to;
    // The next mark is the whole minute after the point reached, so a gap of hours or decades
    // yields one slow stretch rather than one per minute.
    mark = std::max(mark + 60, (std::floor(s[from].t / 60) + 1) * 60);
  }
  if (speeds.size() < 20) return false;
  double n = static_cast<double>(speeds.size());
  double sum = 0;
  for (double v : speeds) sum += v;
  double mean = sum / n;
  double squares = 0;
  for (double v : speeds) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / n) / mean < 0.15;
}

// Returns speed over the stretch per beat of mean heart rate. Every point must carry a heart rate,
// which the decoupling filter guarantees.
std::optional<double> referenceEfficiency(const Points& half) {
  if (half.size() < 2) return std::nullopt;
  double hrSum = 0;
  for (const DistancePoint& p : half) hrSum += *p.hr;
  double time = half.back().t - half.front().t;
  double meanHr = hrSum / static_cast<double>(half.size());
  if (time <= 0) return std::nullopt;
  double speed = (half.back().d - half.front().d) / time;
  if (speed <= 0 || meanHr <= 0) return std::nullopt;
  return speed / meanHr;
}

// Leaves out the first 600 s and heart rates of 60 or less, needs over 600 points, then splits at
// the midpoint in time, with that point going to the first half. At even pace with 150 bpm up to
// 2400 s and 165 after, the split is at 2400 and efficiency falls by 1 − 150/165 = 9.09 %, rounded
// to 9.1.
std::optional<double> referenceDecoupling(const Points& s) {
  Points points;
  for (const DistancePoint& p : s) {
    if (p.t >= s.front().t + 600 && p.hr && *p.hr > 60) points.push_back(p);
  }
  if (points.size() <= 600) return std::nullopt;
  double mid = (points.front().t + points.back().t) / 2;
  Points first, second;
  for (const DistancePoint& p : points) (p.t <= mid ? first : second).push_back(p);
  std::optional<double> a = referenceEfficiency(first);
  std::optional<double> b = referenceEfficiency(second);
  if (!a || !b) return std::nullopt;
  return roundToDecimals((*a - *b) / *a * 100, 1);
}

// Splits at the first point reaching two thirds of the distance and compares the speed after it
// with the speed before. 14 km at 4 m/s then 7 km at 3.6 m/s splits just past 14 km, and 3.6 / 4 −
// 1 gives −10 % once rounded.
std::optional<double> referenceFade(const Points& s) {
  double target = s.front().d + 2.0 / 3.0 * (s.back().d - s.front().d);
  std::size_t split = 0;
  while (split < s.size() && s[split].d < target) ++split;
  if (split == 0 || split >= s.size()) return std::nullopt;
  double firstTime = s[split].t - s.front().t;
  double lastTime = s.back().t - s[split].t;
  if (firstTime <= 0 || lastTime <= 0) return std::nullopt;
  double firstSpeed = (s[split].d - s.front().d) / firstTime;
  double lastSpeed = (s.back().d - s[split].d) / lastTime;
  if (firstSpeed <= 0 || lastSpeed <= 0) return std::nullopt;
  return roundToDecimals((lastSpeed / firstSpeed - 1) * 100, 1);
}

// Both bounds are inclusive, so the 35 and 240 bpm sensor errors fall out.
bool inRange(const std::optional<double>& hr) { return hr && *hr >= 40 && *hr <= 230; }

// Keeps one bin per whole bpm from 40 to 230. Each point adds the time to the next point, at most
// 5 s, so the last point adds nothing. The output runs from the lowest seen bin to the highest.
// Readings of 149.6 then 151.4 bpm every 10 s over 20 s give bins 150 and 151 with 5 s each.
std::optional<HeartRateHistogram> referenceHistogram(const Points& s) {
  std::array<double, 191> bins{};
  std::array<bool, 191> seen{};
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (!inRange(s[i].hr)) continue;
    // inRange keeps the rounded value within 40..230, so the index stays within 0..190.
    auto bin = static_cast<std::size_t>(roundHalfUp(*s[i].hr)) - 40;
    bins[bin] += std::min(5.0, s[i + 1].t - s[i].t);
    seen[bin] = true;
  }
  std::optional<HeartRateHistogram> h;
  for (std::size_t b = 0; b < bins.size(); ++b) {
    if (!seen[b]) continue;
    if (!h) h = HeartRateHistogram{.from = static_cast<int>(b) + 40};
    // Pads skipped bins with zeros so that position i stands for from + i bpm.
    h->s.resize(b + 40 - static_cast<std::size_t>(h->from), 0);
    h->s.push_back(roundToDecimals(bins[b], 1));
  }
  return h;
}

// Takes the greatest mean over windows of in-range points spanning 2 to 5 s with at least three
// points, rounded half up. At 150 bpm each second with one 200, the best window holds the spike
// and five 150s: (750 + 200) / 6 = 158.3, so 158.
std::optional<int> referenceMax5s(const Points& s) {
  Points points;
  for (const DistancePoint& p : s) {
    if (inRange(p.hr)) points.push_back(p);
  }
  std::optional<double> best;
  double sum = 0;
  std::size_t start = 0;
  for (std::size_t end = 0; end < points.size(); ++end) {
    sum += *points[end].hr;
    while (points[end].t - points[start].t > 5) sum -= *points[start++].hr;
    if (points[end].t - points[start].t < 2 || end - start + 1 < 3) continue;
    double mean = sum / static_cast<double>(end - start + 1);
    if (!best || mean > *best) best = mean;
  }
  if (!best) return std::nullopt;
  return static_cast<int>(roundHalfUp(*best));
}

// Finds the longest 30-minute window, spanning 1764 to 1800 s. Its heart rate is the mean of
// readings above 60 bpm from 600 to 1800 s after its start, its last 20 minutes, and is given only
// with more than 300 such readings. A reading every second from 1200 to 2400 s gives 1201; one
// every 10 s gives 121.
std::optional<Best30> referenceBest30(const Points& s) {
  std::optional<ReferenceWindow> w = referenceLongestWindow(s, 1800, 0.98 * 1800);
  if (!w) return std::nullopt;
  double u = s[w->start].t;
  double hrSum = 0;
  std::size_t hrCount = 0;
  for (const DistancePoint& p : s) {
    if (p.t >= u + 600 && p.t <= u + 1800 && p.hr && *p.hr > 60) hrSum += *p.hr, ++hrCount;
  }
  // startS counts from the series' first point, not from the record's start time.
  Best30 out{.startS = roundHalfUp(u - s.front().t), .distanceM = roundHalfUp(w->distanceM)};
  if (hrCount > 300) out.hrLast20 = roundToDecimals(hrSum / static_cast<double>(hrCount), 1);
  return out;
}

// Gates each figure: standard distances only up to the run's distance, windows only up to its
// duration, decoupling only for steady runs of an hour, fade from 20 km, and best 30 minutes from
// 30 minutes. The order of pushes matters, since records are compared as JSON text.
ActivityMetrics referenceMetrics(const DecodedActivity& a) {
  const Points s = decoding::distanceSeries(a.records);
  ActivityMetrics m;
  if (s.empty()) return m;
  m.durationS = s.back().t - s.front().t;
  m.distanceM = s.back().d - s.front().d;
  for (double d : {1000.0, 3000.0, 5000.0, 10000.0, 21097.5}) {
    if (d > m.distanceM) continue;
    if (std::optional<double> time = referenceBestTime(s, d)) m.bestDistances.push_back({d, *time});
  }
  for (double w : {180.0, 720.0, 1200.0, 1800.0, 3600.0}) {
    if (w > m.durationS) continue;
    if (std::optional<ReferenceWindow> best = referenceLongestWindow(s, w, 0.98 * w)) {
      m.bestDurations.push_back({w, best->distanceM, best->avgHr});
    }
  }
  m.steady = referenceSteady(s);
  if (m.steady && m.durationS >= 3600) m.decouplingPct = referenceDecoupling(s);
  if (m.distanceM >= 20000) m.fadePct = referenceFade(s);
  m.hrHist = referenceHistogram(s);
  m.hrMax5s = referenceMax5s(s);
  if (m.durationS >= 1800) m.best30 = referenceBest30(s);
  return m;
}

// A random run: mostly 1-2 s steps with pauses, gaps and the odd very long
// one; the pace wanders, stands still now and then and has surges; heart
// rates repeat, drift, drop out, and hold the odd sensor error or fraction.
// Samples without distance, out of order or going backwards are in it too,
// for the distance series to leave out.
DecodedActivity randomRun(std::mt19937_64& rng, long long lastT) {
  // Each call builds a fresh distribution but draws from the shared engine, so the seed fixes the
  // whole run.
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  DecodedActivity a;
  a.start = 1.7e9;
  double speed = uniform(2, 4.5);
  double d = uniform(0, 50);
  double hr = uniform(100, 160);
  for (long long t = 0; t <= lastT;) {
    std::optional<double> h;
    if (!chance(0.05)) {
      if (chance(0.1)) hr = std::clamp(hr + uniform(-3, 3), 50.0, 200.0);
      // One reading in a hundred is the out-of-range 35 or 240 bpm.
      h = chance(0.01) ? std::optional<double>(chance(0.5) ? 35 : 240) : std::optional<double>(std::round(hr));
      // A half bpm exercises round-half-up in the histogram bins and the 5-second maximum.
      if (chance(0.02)) *h += 0.5;
    }
    a.records.push_back(ActivitySample{.t = t, .distanceM = chance(0.02) ? std::nullopt : std::optional<double>(d), .hr = h});
    // Adds a second sample at the same time, and below it one a second later but 5 m back, for the
    // distance series to drop.
    if (chance(0.005)) a.records.push_back(ActivitySample{.t = t, .distanceM = d + 5});  // same time
    if (chance(0.005)) a.records.push_back(ActivitySample{.t = t + 1, .distanceM = d - 5});  // backwards
    if (chance(0.01)) speed = uniform(2, 6);
    // Nine steps in ten are 1 or 2 s. The rest run from 3 to 39 s, since the cast truncates.
    long long step = chance(0.9) ? 1 + static_cast<long long>(chance(0.3)) : static_cast<long long>(uniform(3, 40));
    // One step in 2000 is a gap of ten minutes to over an hour.
    if (chance(0.0005)) step = static_cast<long long>(uniform(600, 4000));
    t += step;
    // One step in a hundred adds no distance, standing still.
    if (!chance(0.01)) d += speed * static_cast<double>(step) * uniform(0.9, 1.1);
  }
  return a;
}

TEST(ActivityMetricsReference, RandomRunsGiveTheReferenceRecordBitForBit) {
  // A fixed seed makes a failure recur on every rerun.
  std::mt19937_64 rng(20261215);
  // Lengths around the thresholds (30 minutes, one hour, 20 km) and past them.
  for (long long lastT : {0LL, 40LL, 400LL, 1790LL, 1900LL, 3700LL, 6000LL, 9000LL}) {
    for (int round = 0; round < 6; ++round) {
      DecodedActivity a = randomRun(rng, lastT);
      // Comparing dumped JSON text makes any difference in a double or in a rounding show.
      const std::string fast = toJson(computeActivityMetrics(a)).dump();
      const std::string reference = toJson(referenceMetrics(a)).dump();
      ASSERT_EQ(fast, reference) << "run of " << lastT << " s, round " << round;
    }
  }
}

TEST(ActivityMetricsReference, EvenRunsMatchTheReferenceOnEveryFigure) {
  // Steady runs get decoupling and fade figures, which random ones rarely do.
  for (long long step : {1LL, 2LL, 3LL}) {
    DecodedActivity a;
    a.start = 1.7e9;
    for (long long t = 0; t <= 7200; t += step) {
      // Heart rate rises one beat per 240 s, so the halves differ and decoupling is not zero.
      // Distance wobbles by up to 1.8 m around 3.1 m/s.
      double hr = 140 + static_cast<double>(t) / 240;
      a.records.push_back(ActivitySample{.t = t, .distanceM = 3.1 * static_cast<double>(t) + (t % 7) * 0.3, .hr = hr});
    }
    ActivityMetrics fast = computeActivityMetrics(a);
    // 7200 s at 3.1 m/s is about 22 km over two hours, past every threshold. The assert ensures
    // the comparison covers these figures.
    ASSERT_TRUE(fast.decouplingPct && fast.fadePct && fast.best30) << step;
    EXPECT_EQ(toJson(fast).dump(), toJson(referenceMetrics(a)).dump()) << step;
  }
}

}  // namespace
}  // namespace tarvolen::metrics
