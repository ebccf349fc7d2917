/*
 * Scores the athlete's qualities against a goal from recorded runs in a day window that ends on a
 * given date. Speed and threshold use the highest VDOT among the files' best distances and best
 * durations, durability uses the median heart-rate drift and pace fade, and endurance uses the
 * marathon shape. `trainingProfile` resolves day numbers once, keeps the runs in the window, and
 * builds the four items in a fixed order. It then ranks the items that have a percentage, lowest
 * first, and takes the first ranked item in the goal's limiter areas as the limiter.
 * `qualityLevels` uses a fixed 91-day window, matches exact distances and durations, and does not
 * cap its percentages.
 */
#include "core/analysis/training_profile/training_profile.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/load/median.h"
#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/analysis/marathon_estimate/marathon_shape.h"
#include "core/calendar/dates.h"
#include "core/checks/check_text.h"
#include "core/model/workouts/vdot.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"

namespace tarvolen::profile {

namespace {

// Cap for the speed, threshold and endurance percentages: a ratio of 1.42 rounds to 142 and is
// shown as 130. Durability and `qualityLevels` do not use it.
constexpr double kMaxPct = 130;
constexpr double kMaxDriftPct = 5;
// Fade is signed, so a last third 4.2 % slower arrives as −4.2, which is below this limit.
constexpr double kMaxFadePct = -3;
// Window for `qualityLevels`, separate from `ProfileInput::windowDays`.
constexpr int kLevelsWindowDays = 91;

std::string whole(double x) { return numbers::formatFixed(x, 0); }
std::string oneDecimal(double x) { return numbers::formatFixed(x, 1); }
// Rounds to a whole percentage before capping, with no lower bound: a ratio of 0.874 gives 87.
double cappedPct(double ratio) { return std::min(kMaxPct, numbers::roundHalfUp(ratio * 100)); }

// Parses only the first 10 characters, so a timestamp shows as its day. Text that does not parse
// is returned unchanged.
std::string displayDate(const std::string& date) {
  std::optional<calendar::Day> day = calendar::parseDate(date.substr(0, 10));
  return day ? calendar::formatDate(*day) : date;
}

std::string evidenceOf(const load::Activity& a) { return displayDate(a.date()) + " · " + a.name; }

// Both pointers point into the caller's activities and metrics cache, so those must outlive any
// vector of runs.
struct Run {
  const load::Activity* activity;
  const metrics::ActivityMetrics* metrics;  // null until its file is analysed
};

// The runs dated after `date` − `days` and on or before `date`; `dayNumbers`
// holds each activity's day number.
std::vector<Run> runsIn(std::span<const load::Activity> activities, std::span<const std::optional<long>> dayNumbers,
                        const heart_rate::MetricsCache* metrics, const std::string& date, int days) {
  // The window is (end − days, end]. With end day 1000 and 91 days, days 910 to 1000 are kept and
  // 909 is dropped. `dayNumbers` must have an entry for every activity index.
  std::vector<Run> out;
  std::optional<long> end = marathon::dayNumber(date);
  // A date with no day number yields no runs, so every file-based item shows its "no efforts"
  // text.
  if (!end) return out;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const load::Activity& a = activities[i];
    if (a.sport != load::SportGroup::Run) continue;
    const std::optional<long>& d = dayNumbers[i];
    if (!d || *d > *end || *d <= *end - days) continue;
    const metrics::ActivityMetrics* m = nullptr;
    if (metrics)
      if (auto it = metrics->find(a.id); it != metrics->end()) m = &it->second;
    out.push_back({&a, m});
  }
  return out;
}

struct Effort {
  double vdot = 0;
  const load::Activity* run = nullptr;
  double distanceM = 0;
  double timeS = 0;
};

// Returns the highest finite VDOT among the best-distance entries that `accept` lets through and
// that have a positive time. On a tie the first one found stays. Runs without metrics are skipped.
template <class Accept>
std::optional<Effort> bestTime(const std::vector<Run>& runs, Accept accept) {
  std::optional<Effort> best;
  for (const Run& r : runs) {
    if (!r.metrics) continue;
    for (const metrics::BestDistance& b : r.metrics->bestDistances) {
      if (!accept(b.distanceM) || !(b.timeS > 0)) continue;
      double v = model::vdotOfPerformance(b.distanceM, b.timeS);
      if (std::isfinite(v) && (!best || v > best->vdot)) best = Effort{v, r.activity, b.distanceM, b.timeS};
    }
  }
  return best;
}

// The same search over best-duration entries. The fixed duration serves as the time and the
// distance covered decides the VDOT.
template <class Accept>
std::optional<Effort> bestDistance(const std::vector<Run>& runs, Accept accept) {
  std::optional<Effort> best;
  for (const Run& r : runs) {
    if (!r.metrics) continue;
    for (const metrics::BestDuration& b : r.metrics->bestDurations) {
      if (!accept(b.durationS) || !(b.distanceM > 0)) continue;
      double v = model::vdotOfPerformance(b.distanceM, b.durationS);
      if (std::isfinite(v) && (!best || v > best->vdot)) best = Effort{v, r.activity, b.distanceM, b.durationS};
    }
  }
  return best;
}

// Seconds per km: 5000 m in 1200 s gives 240 s, formatted by `formatPace`.
std::string pacePerKm(const Effort& e) { return model::formatPace(e.timeS / (e.distanceM / 1000)) + "/km"; }

ProfileItem speedItem(const std::vector<Run>& runs, double goalVdot) {
  // The defaults stand when no effort qualifies. `pct` then stays empty, so the item is left out
  // of the ranking and cannot become the limiter.
  ProfileItem item{Quality::Speed, "Speed", "no fast efforts with a file",
                   "VDOT " + oneDecimal(goalVdot) + ": the goal's own VDOT, shown over 1–5 km", std::nullopt, {},
                   "A speed / VO2max block or speed emphasis: intervals and repetitions (5×1 km, 8×400 m), plus strides."};
  // Any best distance up to 5 km counts, 5 km included.
  if (std::optional<Effort> e = bestTime(runs, [](double m) { return m <= 5000; })) {
    item.shown = "VDOT " + oneDecimal(e->vdot) + " · best " + numbers::formatShortest(e->distanceM / 1000) + " km in " +
                 checks::clockTime(e->timeS) + " (" + pacePerKm(*e) + ")";
    item.pct = cappedPct(e->vdot / goalVdot);
    item.evidence.push_back(evidenceOf(*e->run));
  }
  return item;
}

ProfileItem thresholdItem(const std::vector<Run>& runs, double goalVdot) {
  ProfileItem item{Quality::Threshold, "Threshold", "no 30′+ efforts with a file",
                   "VDOT " + oneDecimal(goalVdot) + " held for 30–60′", std::nullopt, {},
                   "A threshold block or threshold emphasis: cruise intervals (3×2 km → 2×5 km at T) and continuous "
                   "tempo runs."};
  // Only best durations of 30 minutes (1800 s) or more count.
  if (std::optional<Effort> e = bestDistance(runs, [](double s) { return s >= 1800; })) {
    item.shown = "VDOT " + oneDecimal(e->vdot) + " · " + pacePerKm(*e) + " held for " + whole(e->timeS / 60) + "′";
    item.pct = cappedPct(e->vdot / goalVdot);
    item.evidence.push_back(evidenceOf(*e->run));
  }
  return item;
}

std::string signedOneDecimal(double x) {
  // Formats the absolute value first, so that a value rounding to zero prints as "0.0" with no
  // sign: −0.04 gives "0.0", not "−0.0".
  std::string text = oneDecimal(std::fabs(x));
  if (text == "0.0") return text;
  return (x < 0 ? "−" : "+") + text;
}

ProfileItem durabilityItem(const std::vector<Run>& runs) {
  ProfileItem item{Quality::Durability, "Holding the pace", "no steady runs of 60′+ with a file",
                   "drift under 5 %, last third no more than 3 % slower", std::nullopt, {},
                   "Endurance emphasis: longer steady runs and medium-long runs, marathon-pace segments late in "
                   "long runs."};
  // `drifting` keeps the runs that have a drift value, so the evidence can name them later.
  std::vector<double> drifts, fades;
  std::vector<Run> drifting;
  for (const Run& r : runs) {
    if (!r.metrics) continue;
    if (r.metrics->decouplingPct) {
      drifts.push_back(*r.metrics->decouplingPct);
      drifting.push_back(r);
    }
    if (r.metrics->fadePct) fades.push_back(*r.metrics->fadePct);
  }
  std::optional<double> drift = load::median(drifts);
  // Without any drift value the item keeps its empty percentage, even if fade values exist.
  if (!drift) return item;
  std::optional<double> fade = load::median(fades);
  // Each % of drift above 5 costs 10 points, clamped to 0–100. Drift 7.3 gives 77. A median fade
  // of −4.2 then subtracts roundHalfUp(1.2 × 5) = 6, giving 71.
  double level = *drift <= kMaxDriftPct ? 100 : std::clamp(100 - (*drift - kMaxDriftPct) * 10, 0.0, 100.0);
  // The fade penalty comes after the limit, so a level can fall below 0.
  if (fade && *fade < kMaxFadePct) level -= numbers::roundHalfUp((kMaxFadePct - *fade) * 5);
  item.pct = level;
  item.shown = "HR drift " + oneDecimal(*drift) + " % (median of " + std::to_string(drifts.size()) +
               " steady runs ≥ 60′)";
  if (fade)
    item.shown += " · pace " + signedOneDecimal(*fade) + " % in the last third of " + std::to_string(fades.size()) +
                  " runs ≥ 20 km";
  // Sorts by drift, highest first. The stable sort keeps the activity order among equal drifts,
  // and the three worst become the evidence.
  std::stable_sort(drifting.begin(), drifting.end(), [](const Run& a, const Run& b) {
    return *a.metrics->decouplingPct > *b.metrics->decouplingPct;
  });
  for (std::size_t i = 0; i < drifting.size() && i < 3; ++i)
    item.evidence.push_back(displayDate(drifting[i].activity->date()) + " · drift " +
                            oneDecimal(*drifting[i].metrics->decouplingPct) + " %");
  return item;
}

ProfileItem enduranceItem(const ProfileInput& in, std::span<const std::optional<long>> days) {
  // Both calls read all activities, including runs without files. The second call passes `true`,
  // and its cross-kilometre figure and shape are reported as cycling credit.
  marathon::MarathonShape shape =
      marathon::marathonShape(in.activities, days, in.date, in.goal.vdot, std::nullopt, {in.shapeWindowDays, false});
  marathon::MarathonShape credit =
      marathon::marathonShape(in.activities, days, in.date, in.goal.vdot, std::nullopt, {in.shapeWindowDays, true});
  ProfileItem item{Quality::Endurance, "Endurance (volume)", "", "", std::nullopt, {},
                   "An aerobic volume block: raise weekly km gradually (single runs ≤ +10 % of your longest) and "
                   "build long runs toward the goal's."};
  // A goal shape of zero or less falls back to 100, which keeps the divisor positive. A shape of
  // 60 against a need of 80 gives 75 %.
  double needed = in.goal.shape > 0 ? in.goal.shape : 100;
  item.pct = cappedPct(shape.shape / needed);
  item.shown = whole(shape.avgWeeklyRunKm) + " km/week running (last " + std::to_string(shape.weeksUsed) +
               " weeks) · " + std::to_string(shape.longRuns.size()) + " runs > 13 km in 10 weeks";
  if (credit.avgWeeklyCrossKm >= 0.5)
    item.shown += " · with cycling credit (+" + whole(credit.avgWeeklyCrossKm) +
                  " km/week): " + whole(cappedPct(credit.shape / needed)) + " %";
  // Marathon goals state the weekly km and long-run need. Other distances state the needed
  // percentage of a marathon's shape.
  if (in.goal.distance == model::DistanceClass::Marathon)
    item.needed = whole(in.goal.weeklyKm) + " km/week and long runs of ~" + whole(in.goal.longRunKm) +
                  " km (marathon shape at goal level)";
  else
    item.needed = whole(in.goal.shape) + " % of a marathon's shape (RUNALYZE's need for a " +
                  std::string(model::distanceClassInfo(in.goal.distance).inText) + "); you're at " +
                  whole(shape.shape) + " %";
  // Takes the last three long runs in the shape's own order, starting at 0 when there are fewer
  // than three.
  for (std::size_t i = shape.longRuns.size() > 3 ? shape.longRuns.size() - 3 : 0; i < shape.longRuns.size(); ++i)
    item.evidence.push_back(shape.longRuns[i].date + " · " + numbers::formatShortest(shape.longRuns[i].km) + " km");
  return item;
}

QualityLevel levelOf(const std::optional<Effort>& e, double goalVdot, const std::string& label) {
  // A missing effort gets this fixed text whatever `label` is passed.
  if (!e) return {std::nullopt, "no fast efforts with a file", std::nullopt};
  // One decimal, uncapped: VDOT 52.37 against goal 55 gives 952.18, which rounds to 952, so 95.2.
  return {numbers::roundHalfUp(e->vdot / goalVdot * 1000) / 10, "VDOT " + oneDecimal(e->vdot) + " · " + label,
          e->run->date()};
}

// The day numbers given, or those read from the activities into `read`.
std::span<const std::optional<long>> daysOf(std::span<const load::Activity> activities,
                                            std::span<const std::optional<long>> given,
                                            std::vector<std::optional<long>>& read) {
  // Given day numbers are used only when their count matches the activities, so an empty span
  // means reading them. The returned span may point into `read`, which the caller must keep alive.
  if (given.size() == activities.size()) return given;
  read = marathon::activityDays(activities);
  return read;
}

}  // namespace

TrainingProfile trainingProfile(const ProfileInput& in) {
  TrainingProfile out;
  std::vector<std::optional<long>> read;
  std::span<const std::optional<long>> days = daysOf(in.activities, in.days, read);
  // Every run in the window is counted here, with or without metrics. Only the analysed runs reach
  // the file-based items.
  std::vector<Run> runs = runsIn(in.activities, days, in.metrics, in.date, in.windowDays);
  std::vector<Run> analysed;
  for (const Run& r : runs) {
    if (!r.metrics) {
      ++out.runsWithoutMetrics;
      continue;
    }
    ++out.runsWithMetrics;
    analysed.push_back(r);
  }
  // This order (speed, threshold, durability, endurance) fixes the indexes that `ranked` and
  // `limiter` hold.
  out.items = {speedItem(analysed, in.goal.vdot), thresholdItem(analysed, in.goal.vdot), durabilityItem(analysed),
               enduranceItem(in, days)};
  for (std::size_t i = 0; i < out.items.size(); ++i)
    if (out.items[i].pct) out.ranked.push_back(i);
  // A stable sort, so equal percentages keep the item order above.
  std::stable_sort(out.ranked.begin(), out.ranked.end(),
                   [&](std::size_t a, std::size_t b) { return *out.items[a].pct < *out.items[b].pct; });
  out.key = limiterAreas(in.goal.distance);
  // The limiter is the lowest-ranked item whose area is in the goal's limiter areas. It stays
  // empty when none of those areas has a percentage.
  for (std::size_t i : out.ranked)
    if (contains(out.key, out.items[i].area)) {
      out.limiter = i;
      break;
    }
  return out;
}

QualityLevels qualityLevels(std::span<const load::Activity> activities, const heart_rate::MetricsCache& metrics,
                            const std::string& date, double goalVdot) {
  // Reads the day numbers anew on every call. Callers that already have them use the overload
  // below.
  return qualityLevels(activities, marathon::activityDays(activities), metrics, date, goalVdot);
}

QualityLevels qualityLevels(std::span<const load::Activity> activities, std::span<const std::optional<long>> days,
                            const heart_rate::MetricsCache& metrics, const std::string& date, double goalVdot) {
  std::vector<Run> runs = runsIn(activities, days, &metrics, date, kLevelsWindowDays);
  // Exact equality, so only best-distance entries of exactly 1000 m count.
  std::optional<Effort> oneKm = bestTime(runs, [](double m) { return m == 1000; });
  std::optional<Effort> longer = bestTime(runs, [](double m) { return m == 3000 || m == 5000; });
  // 720 s is the 12-minute distance.
  std::optional<Effort> twelve = bestDistance(runs, [](double s) { return s == 720; });
  QualityLevels out;
  out.speed = levelOf(oneKm, goalVdot, "best 1 km");
  // The 12-minute effort wins only with a strictly higher VDOT. On a tie the 3 or 5 km time is
  // shown.
  if (twelve && (!longer || twelve->vdot > longer->vdot))
    out.vo2max = levelOf(twelve, goalVdot, "best 12′");
  else if (longer)
    out.vo2max = levelOf(longer, goalVdot, "best " + numbers::formatShortest(longer->distanceM / 1000) + " km");
  else
    out.vo2max = levelOf(std::nullopt, goalVdot, "");
  return out;
}

}  // namespace tarvolen::profile
