/*
 * Computes the marathon shape in four steps. First a window length is chosen. Then run km, plus
 * ride-equivalent km with cross training, are averaged per week against max(vdot, 25)^1.135. Runs
 * over 13 km from the last 70 days are then scored against the required long run. Finally the two
 * parts are blended 0.67 to 0.33. The three marathonShape overloads hand shapeOver the same walk
 * as a callback, so the counting is written only once, and racePredictions applies
 * shapeAdjustedVdot over four race distances.
 */
#include "core/analysis/marathon_estimate/marathon_shape.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/analysis/marathon_estimate/ride_equivalent.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::marathon {

namespace {
constexpr int kLongRunDays = 70;
constexpr double kLongRunKm = 13;
constexpr int kMaxWindow = 182;
constexpr int kMinWindow = 70;
}  // namespace

MarathonShape marathonShape(std::span<const load::Activity> activities, const std::string& date, double vdot,
                            const std::optional<std::string>& firstRun, const ShapeOptions& options) {
  // The day numbers are read once here, and this overload then forwards to the one that takes
  // them.
  return marathonShape(activities, activityDays(activities), date, vdot, firstRun, options);
}

namespace {

// The shape over the activities `each` hands out, in order, with their day
// numbers (none for a start that is no date).
template <class Each>
MarathonShape shapeOver(Each each, const std::string& date, double vdot, const std::optional<std::string>& firstRun,
                        const ShapeOptions& options) {
  MarathonShape out;
  std::optional<long> today = dayNumber(date);
  // An explicit window above 0 comes first; otherwise the days since the first run are clamped to
  // 70..182. A first run 30 days back gives 70, 400 days back gives 182, and an unreadable date
  // gives 182. m is therefore always at least 1, which keeps the divisions below safe.
  int m = kMaxWindow;
  if (options.windowDays && *options.windowDays > 0) {
    m = *options.windowDays;
  } else if (std::optional<long> first = firstRun ? dayNumber(*firstRun) : std::nullopt; first && today) {
    m = static_cast<int>(std::clamp<long>(*today - *first, kMinWindow, kMaxWindow));
  }
  // Flooring v at 25 keeps the required long run at least 12·ln(6.25) ≈ 22.0 km, so needed below
  // stays about 9 km above zero.
  double v = std::max(vdot, 25.0);
  out.requiredWeeklyKm = std::pow(v, 1.135);
  out.requiredLongRunKm = 12 * std::log(v / 4);
  double runKm = 0, crossKm = 0, score = 0;
  if (today) {
    each([&](const load::Activity& a, const std::optional<long>& day) {
      if (!day || *day > *today || load::isExcluded(a)) return;
      long age = *today - *day;
      double km = a.distanceM / 1000;
      bool run = a.sport == load::SportGroup::Run;
      // Volume uses the chosen window m, but long runs always use their own fixed 70 days.
      if (age < m) {
        if (run) runKm += km;
        if (options.crossTraining) crossKm += rideEquivalentKm(a);
      }
      if (run && age < kLongRunDays && km > kLongRunKm) {
        double over = km - kLongRunKm, needed = out.requiredLongRunKm - kLongRunKm;
        // The weight falls linearly from 2 today to 0 at 70 days, applied to the squared excess
        // over 13 km relative to the squared missing distance. For vdot 50 the required long run
        // is ≈30.3 km, so a 30.3 km run today scores 2.
        score += (2 - 2.0 * age / kLongRunDays) * over * over / (needed * needed);
        out.longRuns.push_back({a.date(), numbers::roundToDecimals(km, 1)});
      }
    });
  }
  out.avgWeeklyRunKm = runKm * 7 / m;
  out.avgWeeklyCrossKm = crossKm * 7 / m;
  out.avgWeeklyKm = (runKm + crossKm) * 7 / m;
  out.weeklyPct = out.avgWeeklyKm / out.requiredWeeklyKm * 100;
  // score·7/70·100 is score·10, so that single run today gives longRunPct 20.
  out.longRunPct = score * 7 / kLongRunDays * 100;
  out.shape = 0.67 * out.weeklyPct + 0.33 * out.longRunPct;
  // Half-up rounding gives 10 weeks for 70 days and 26 weeks for 182 days.
  out.weeksUsed = static_cast<int>(numbers::roundHalfUp(m / 7.0));
  return out;
}

}  // namespace

MarathonShape marathonShape(std::span<const load::Activity> activities, std::span<const std::optional<long>> days,
                            const std::string& date, double vdot, const std::optional<std::string>& firstRun,
                            const ShapeOptions& options) {
  // days is indexed alongside activities, so it must be at least as long.
  auto each = [&](auto visit) {
    for (std::size_t i = 0; i < activities.size(); ++i) visit(activities[i], days[i]);
  };
  return shapeOver(each, date, vdot, firstRun, options);
}

MarathonShape marathonShape(std::span<const DatedActivity> activities, const std::string& date, double vdot,
                            const std::optional<std::string>& firstRun, const ShapeOptions& options) {
  auto each = [&](auto visit) {
    // A DatedActivity always carries a day, so none of them is skipped for lacking a date.
    for (const DatedActivity& a : activities) visit(*a.activity, std::optional<long>(a.day));
  };
  return shapeOver(each, date, vdot, firstRun, options);
}

double shapeAdjustedVdot(double vdot, double shape, double distanceM) {
  // A marathon needs 42.195^1.23 ≈ 99.8 %. With shape 60, f ≈ 0.602 and the VDOT is scaled by
  // ≈0.841. A shape above the requirement is capped at 1, and 5K needs only ≈7.2 %.
  double needed = std::pow(distanceM / 1000, 1.23);
  double f = std::max(0.0, 1 - (needed - shape) / 100);
  return vdot * std::min(1.0, 0.6 + 0.4 * f);
}

std::array<RacePrediction, 4> racePredictions(double vdot, double shape) {
  struct Distance {
    double metres;
    const char* label;
  };
  constexpr Distance kDistances[] = {{5000, "5K"}, {10000, "10K"}, {21097.5, "Half"}, {kMarathonM, "Marathon"}};
  std::array<RacePrediction, 4> out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Distance& d = kDistances[i];
    // Each distance is timed twice: once at the plain VDOT and once at the shape-adjusted VDOT.
    out[i] = {d.metres, d.label, model::raceTime(vdot, d.metres),
              model::raceTime(shapeAdjustedVdot(vdot, shape, d.metres), d.metres)};
  }
  return out;
}

}  // namespace tarvolen::marathon
