/*
 * Groups activities into Monday-keyed weeks of distance, moving hours and load, and builds the
 * load picture as of one date. summedWeeks adds activities into a date-keyed map that is either
 * empty or holds kept earlier weeks. It then lists the map in key order, which for ISO dates is
 * chronological. loadSummary combines the day series from loadSeries with these weeks, filling in
 * weeks that have no activity. It then averages and finds the peak over the completed weeks before
 * the current one.
 */
#include "core/analysis/load/week_summary.h"

#include <algorithm>
#include <map>

#include "core/analysis/load/activity_load.h"

namespace tarvolen::load {

namespace {

// The distance in days back along the series for ctl6wAgo.
constexpr int kCtlLookbackDays = 42;
constexpr std::size_t kAverageWeeks = 4;
constexpr std::size_t kPeakWeeks = 16;

std::optional<calendar::Day> dayOf(const Activity& a) { return calendar::parseDate(a.date()); }

}  // namespace

namespace {

void addToWeek(std::map<std::string, WeekSummary>& byWeek, const Activity& a, calendar::Day monday) {
  std::string key = calendar::toIso(monday);
  // operator[] creates a zeroed week on its first activity, so only weeks with activities get
  // entries.
  WeekSummary& week = byWeek[key];
  week.weekStart = key;
  // Only runs and rides add distance; every counted sport adds hours and load.
  if (a.sport == SportGroup::Run) week.runKm += a.distanceM / 1000;
  if (a.sport == SportGroup::Ride) week.rideKm += a.distanceM / 1000;
  week.hours += a.movingTimeS / 3600;
  week.load += activityLoad(a).load;
}

// The activities of the weeks from `fromMonday` on (all of them without it)
// added to `byWeek`, which is then listed in order.
std::vector<WeekSummary> summedWeeks(std::map<std::string, WeekSummary> byWeek,
                                     const std::vector<Activity>& activities,
                                     std::optional<calendar::Day> fromMonday) {
  // A readable date is written YYYY-MM-DD, so one before the first Monday's
  // text is of an earlier day: such activities are passed over unread.
  const std::string from = fromMonday ? calendar::toIso(*fromMonday) : std::string();
  for (const Activity& a : activities) {
    if (fromMonday && std::string_view(a.startLocal).substr(0, 10) < from) continue;
    // Excluded activities add nothing to a week, not even hours.
    if (isExcluded(a)) continue;
    std::optional<calendar::Day> day = dayOf(a);
    if (!day) continue;
    calendar::Day monday = calendar::weekStartOf(*day);
    if (fromMonday && monday < *fromMonday) continue;
    addToWeek(byWeek, a, monday);
  }
  std::vector<WeekSummary> weeks;
  weeks.reserve(byWeek.size());
  // Map order puts the ISO keys in date order, so the weeks come out ascending.
  for (auto& [monday, week] : byWeek) weeks.push_back(std::move(week));
  return weeks;
}

}  // namespace

std::vector<WeekSummary> weekSummaries(const std::vector<Activity>& activities) {
  return summedWeeks({}, activities, std::nullopt);
}

std::vector<WeekSummary> weekSummariesFrom(const std::vector<WeekSummary>& earlier,
                                           const std::vector<Activity>& activities, calendar::Day fromMonday) {
  std::map<std::string, WeekSummary> kept;
  for (const WeekSummary& w : earlier) {
    std::optional<calendar::Day> monday = calendar::parseDate(w.weekStart);
    // Entries with an unreadable weekStart are dropped, and weeks from fromMonday on are rebuilt
    // from the activities.
    if (monday && *monday < fromMonday) kept.emplace(w.weekStart, w);
  }
  return summedWeeks(std::move(kept), activities, fromMonday);
}

std::optional<LoadSummary> loadSummary(const std::vector<Activity>& activities, calendar::Day asOf) {
  std::optional<calendar::Day> first;
  for (const Activity& a : activities) {
    std::optional<calendar::Day> day = dayOf(a);
    // The oldest readable activity date starts both the series and the week list.
    if (day && (!first || *day < *first)) first = day;
  }
  if (!first || asOf < *first) return std::nullopt;

  LoadSummary summary;
  summary.asOf = calendar::toIso(asOf);
  summary.series = loadSeries(activities, *first, asOf);
  // The series is not empty here because asOf is not before first.
  summary.today = summary.series.back();
  std::size_t last = summary.series.size() - 1;
  // E.g. with 50 days, last is 49 and ctl6wAgo is the ctl of index 7; with 30 days it falls back
  // to the first day.
  summary.ctl6wAgo = summary.series[last >= kCtlLookbackDays ? last - kCtlLookbackDays : 0].ctl;

  std::map<std::string, WeekSummary> byWeek;
  for (WeekSummary& w : weekSummaries(activities)) byWeek[w.weekStart] = w;
  for (calendar::Day monday : calendar::weekStarts(*first, asOf)) {
    std::string key = calendar::toIso(monday);
    auto it = byWeek.find(key);
    // Weeks without activities appear as zero weeks, so the list has one entry per calendar week.
    summary.weeks.push_back(it != byWeek.end() ? it->second : WeekSummary{.weekStart = key});
  }

  // The current week is still running; only the weeks before it are complete.
  std::size_t completed = summary.weeks.size() - 1;
  // E.g. 10 weeks: completed is 9 and weeks 5..8 are averaged over 4; with 3 weeks, weeks 0..1 are
  // averaged over 2.
  std::size_t avgFrom = completed > kAverageWeeks ? completed - kAverageWeeks : 0;
  std::size_t count = completed - avgFrom;
  for (std::size_t i = avgFrom; i < completed; ++i) {
    summary.avg4w.runKm += summary.weeks[i].runKm;
    summary.avg4w.rideKm += summary.weeks[i].rideKm;
    summary.avg4w.hours += summary.weeks[i].hours;
  }
  // With no completed week, count is 0 and the averages stay 0 instead of dividing by zero.
  double divisor = static_cast<double>(std::max<std::size_t>(count, 1));
  summary.avg4w.runKm /= divisor;
  summary.avg4w.rideKm /= divisor;
  summary.avg4w.hours /= divisor;

  std::size_t peakFrom = completed > kPeakWeeks ? completed - kPeakWeeks : 0;
  for (std::size_t i = peakFrom; i < completed; ++i) {
    // Strict > keeps the earliest week when run distances tie.
    if (!summary.peakRunWeek || summary.weeks[i].runKm > summary.peakRunWeek->runKm) {
      summary.peakRunWeek = summary.weeks[i];
    }
  }
  return summary;
}

}  // namespace tarvolen::load
