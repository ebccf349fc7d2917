/*
 * Projects each quality's level as a lo–hi band, in percent of goal level, from today to the end
 * of each planned block, and tells where a measured level falls against that band. qualityForecast
 * starts both bounds at the clamped start level. For each block it then either adds a Move worked
 * out from the block's effect, week count and volume flag, or, for endurance, resets the band
 * around the shape at the block's last day. forecastVerdict reads the points back, interpolating
 * by whole weeks between the two points around a date.
 */
#include "core/analysis/training_profile/quality_forecast.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/marathon_estimate/day_numbers.h"

namespace tarvolen::profile {

namespace {

// The upper bound of every forecast level; lower bounds are kept at 0 or more.
constexpr double kMaxLevel = 130;
// No bound may drop more than this many points below the start level, however many fading blocks
// follow.
constexpr double kMaxDropBelowStart = 8;

struct Move {
  double lo = 0;
  double hi = 0;
};

// u grows with the block's length and is capped at 1.5 from 15 weeks on. An 8-week block gives u =
// 0.8, so developing threshold moves the band by +1.2..+3.6 and developing durability by +4..+12.
Move moveOf(Quality q, Effect effect, int weeks, bool volumeHeld) {
  double u = std::min(1.5, weeks / 10.0);
  bool durability = q == Quality::Durability;
  switch (effect) {
    case Effect::Develop: return durability ? Move{5 * u, 15 * u} : Move{1.5 * u, 4.5 * u};
    case Effect::Maintain: return durability ? Move{-2, 2} : Move{-0.5, 0.5};
    case Effect::Fade: break;
  }
  // Fading durability loses 3/4 of a point per week on lo and 1/4 on hi, each capped at 10; an
  // 8-week block gives −6..−2.
  if (durability) return {-std::min(10.0, 3.0 * weeks / 4), -std::min(10.0, weeks / 4.0)};
  // Fading halves for VO2max and threshold when volume is held. An 8-week block gives −min(3,
  // 3)..−min(3, 1) = −3..−1 instead of −6..−2.
  double f = (q == Quality::Vo2max || q == Quality::Threshold) && volumeHeld ? 0.5 : 1;
  return {-std::min(6 * f, 3 * f * weeks / 4), -std::min(6 * f, f * weeks / 4)};
}

double kept(double v) { return std::clamp(v, 0.0, kMaxLevel); }

}  // namespace

std::vector<QualityForecast> qualityForecast(const std::array<std::optional<double>, 5>& start,
                                             std::span<const BlockEffect> effects, const std::string& today,
                                             const ShapeAt& shapeAt) {
  std::vector<QualityForecast> out;
  for (std::size_t i = 0; i < kQualities.size(); ++i) {
    Quality q = kQualities[i];
    // A quality without a start level keeps an empty point list, so it gets no range and no
    // verdict.
    QualityForecast f{q, start[i], {}};
    if (!start[i]) {
      out.push_back(std::move(f));
      continue;
    }
    // The floor comes from the unclamped start, so a start of 140 gives a floor of 132, which the
    // clamp then brings down to 130.
    double floor = *start[i] - kMaxDropBelowStart;
    double lo = kept(*start[i]), hi = lo;
    f.points.push_back({today, lo, hi});
    for (const BlockEffect& e : effects) {
      // Endurance does not accumulate moves: each block with a shape replaces the band, and a
      // block without one adds no point. With an empty shapeAt, endurance has only today's point.
      if (q == Quality::Endurance) {
        std::optional<double> shape = shapeAt ? shapeAt(e.to) : std::nullopt;
        if (!shape) continue;
        lo = 0.95 * *shape;
        hi = 1.05 * *shape;
      } else {
        Move m = moveOf(q, e.effect[i], e.weeks, e.volumeHeld);
        lo += m.lo;
        hi += m.hi;
      }
      // The floor is applied before the clamp, so both bounds stay within 0..130 even when the
      // floor lies outside that range.
      lo = kept(std::max(lo, floor));
      hi = kept(std::max(hi, floor));
      f.points.push_back({e.to, lo, hi});
    }
    out.push_back(std::move(f));
  }
  return out;
}

std::string_view verdictKey(Verdict v) {
  switch (v) {
    case Verdict::Below: return "below";
    case Verdict::Above: return "above";
    case Verdict::Inside: break;
  }
  return "inside";
}

std::optional<Verdict> forecastVerdict(const QualityForecast& forecast, const std::string& date, double level) {
  const std::vector<ForecastPoint>& p = forecast.points;
  std::optional<long> day = marathon::dayNumber(date);
  // A verdict needs a segment to interpolate on, so it needs at least two points and a readable
  // date.
  if (p.size() < 2 || !day) return std::nullopt;
  std::optional<long> first = marathon::dayNumber(p.front().date), last = marathon::dayNumber(p.back().date);
  if (!first || !last || *day < *first || *day > *last) return std::nullopt;
  // Picks the first segment whose end is on or after the date; segments with an unreadable date
  // are skipped.
  for (std::size_t i = 1; i < p.size(); ++i) {
    std::optional<long> a = marathon::dayNumber(p[i - 1].date), b = marathon::dayNumber(p[i].date);
    if (!a || !b || *day > *b) continue;
    // Both counts are whole weeks. With points on days 0 and 28, a test on day 20 gives done = 2
    // of span = 4, so t = 0.5, and day 27 still gives t = 0.75.
    long span = (*b - *a) / 7, done = (*day - *a) / 7;
    // Points less than a week apart give span 0, and the end point's bounds are used.
    double t = span > 0 ? static_cast<double>(done) / span : 1;
    if (*day == *b) t = 1;
    double lo = p[i - 1].lo + (p[i].lo - p[i - 1].lo) * t;
    double hi = p[i - 1].hi + (p[i].hi - p[i - 1].hi) * t;
    // The comparison is inclusive: a level equal to lo or to hi counts as inside.
    return level < lo ? Verdict::Below : level > hi ? Verdict::Above : Verdict::Inside;
  }
  return std::nullopt;
}

}  // namespace tarvolen::profile
