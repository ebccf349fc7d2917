/*
 * Turns fitness points into the predicted-marathon chart, with no state kept between calls. Each
 * point with a readable date becomes a ChartPoint: its marathon time comes from its VDOT, and it
 * carries hover texts. The vertical range is the fastest and slowest times, plus the goal, padded
 * by 3 minutes each way and rounded out to whole 5 minutes. That range is then widened to at least
 * 15 minutes and gets grid lines. The horizontal range runs from the earliest point to the latest
 * point or goal date, spans at least 14 days and carries about five month ticks.
 */
#include "core/analysis/fitness/marathon_chart.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/analysis/fitness/time_text.h"
#include "core/calendar/dates.h"
#include "core/checks/check_text.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {

constexpr double kMarginS = 180;
constexpr double kRoundingS = 300;  // range ends on whole 5 minutes
constexpr double kMinSpanS = 900;
constexpr double kWideSpanS = 1800;  // beyond it, grid lines every 10 minutes
constexpr int kMinDays = 14;
constexpr int kAboutTicks = 5;
constexpr int kMaxMonthStep = 60;

// Collects the first of every month inside first..last, then keeps every step-th one, where step
// is their count ÷ 5 rounded half up and clamped to 1..60. For example, 12 month starts give 2.4 →
// 2 and ticks at 0, 2, …, 10; 3 starts give 0.6 → 1, so all three are kept.
std::vector<MonthTick> monthTicks(calendar::Day first, calendar::Day last) {
  using namespace std::chrono;
  std::vector<calendar::Day> starts;
  year_month ym = year_month_day(first).year() / year_month_day(first).month();
  for (;;) {
    calendar::Day d = sys_days(ym / 1);
    if (d > last) break;
    if (d >= first) starts.push_back(d);
    ym += months(1);
  }
  int step = static_cast<int>(numbers::roundHalfUp(static_cast<double>(starts.size()) / kAboutTicks));
  step = std::clamp(step, 1, kMaxMonthStep);
  std::vector<MonthTick> ticks;
  for (std::size_t i = 0; i < starts.size(); i += step)
    ticks.push_back({calendar::toIso(starts[i]), calendar::formatDate(starts[i]).substr(2)});  // "1 Mar 2026" -> "Mar 2026"
  return ticks;
}

}  // namespace

std::optional<MarathonChart> marathonChart(std::span<const FitnessPoint> points, const std::optional<GoalTarget>& goal) {
  MarathonChart chart;
  std::vector<calendar::Day> days;
  for (const FitnessPoint& p : points) {
    std::optional<calendar::Day> day = calendar::parseStoredDate(p.date);
    // Undated points are dropped from both days and chart.points, so the two stay the same length
    // and order.
    if (!day) continue;
    days.push_back(*day);
    double t = model::raceTime(p.vdot, kMarathonDistanceM);
    ChartPoint c{.date = p.date,
                 .marathonS = t,
                 .timeText = checks::clockTime(t),
                 .dateText = calendar::formatDate(*day),
                 .vdotText = "VDOT " + numbers::formatFixed(p.vdot, 1) + " \u00b7 " + p.label,
                 .goalText = std::nullopt};
    if (goal) {
      // A positive diff means the prediction is below the target time; a prediction exactly on the
      // goal also reads "faster".
      double diff = goal->targetTimeS - t;
      c.goalText = checks::clockTime(std::fabs(diff)) + (diff >= 0 ? " faster than the goal" : " slower than the goal");
    }
    chart.points.push_back(std::move(c));
  }
  // Counted after dropping undated points, so two points with only one readable date give none.
  if (chart.points.size() < 2) return std::nullopt;

  double fast = chart.points.front().marathonS, slow = fast;
  for (const ChartPoint& c : chart.points) {
    fast = std::fmin(fast, c.marathonS);
    slow = std::fmax(slow, c.marathonS);
  }
  if (goal) {
    fast = std::fmin(fast, goal->targetTimeS);
    slow = std::fmax(slow, goal->targetTimeS);
  }
  // Example: fast 10,800 and slow 11,400 give lo = floor(10,620 ÷ 300) × 300 = 10,500 and hi =
  // ceil(11,580 ÷ 300) × 300 = 11,700. A single time of 10,800 gives 10,500..11,100, which is
  // below 900 s. It is recentred to 10,350..11,250, so its ends are no longer on whole 5 minutes.
  double lo = std::floor((fast - kMarginS) / kRoundingS) * kRoundingS;
  double hi = std::ceil((slow + kMarginS) / kRoundingS) * kRoundingS;
  if (hi - lo < kMinSpanS) {
    double mid = (lo + hi) / 2;
    lo = mid - kMinSpanS / 2;
    hi = mid + kMinSpanS / 2;
  }
  chart.fastS = lo;
  chart.slowS = hi;
  // Lines fall every 600 s above a 1,800 s span, else every 300 s, starting at the first multiple
  // of the step at or above lo.
  double step = hi - lo > kWideSpanS ? 2 * kRoundingS : kRoundingS;
  for (double t = std::ceil(lo / step) * step; t <= hi; t += step) chart.grid.push_back({t, hoursMinutes(t)});

  calendar::Day first = *std::min_element(days.begin(), days.end());
  calendar::Day last = *std::max_element(days.begin(), days.end());
  if (goal) {
    chart.goalS = goal->targetTimeS;
    chart.goalLabel = "Goal " + hoursMinutes(goal->targetTimeS);
    if (std::optional<calendar::Day> goalDay = calendar::parseStoredDate(goal->date)) {
      chart.goalDate = goal->date;
      chart.goalDotLabel = goal->raceName.value_or(goal->label);
      // A goal date can only push the right edge later, never the left edge earlier.
      last = std::max(last, *goalDay);
    }
  }
  // Example: points from 1 Mar to 5 Mar stretch the range to end on 15 Mar.
  if (calendar::daysBetween(first, last) < kMinDays) last = calendar::addDays(first, kMinDays);
  chart.firstDate = calendar::toIso(first);
  chart.lastDate = calendar::toIso(last);
  chart.months = monthTicks(first, last);
  return chart;
}

}  // namespace tarvolen::fitness
