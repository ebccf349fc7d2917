/*
 * Holds what an activity list yields and keeps it up to date: the filled activities, their day
 * numbers, load-rate samples and model, the daily and longest-run maps, the week summaries and
 * their written text. When a splice is known and the effort inputs are unchanged, only the
 * activities between the splice ends leave the samples, are refilled and join again. Otherwise the
 * whole list is refilled and compared. Either way redoFrom then sums days again from the first
 * changed date and weeks from the first changed week, cutting the entry text back to what still
 * holds.
 */
#include "core/workspace/activity_facts.h"

#include <bit>
#include <cstdint>
#include <iterator>

#include "core/analysis/load/activity_load.h"
#include "core/analysis/marathon_estimate/day_numbers.h"

namespace tarvolen::workspace {

namespace {

// Doubles are compared by bit pattern: a week's entry text is kept only when every value is the
// one it was written from, so 0.0 and -0.0 count as different.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool sameWeek(const load::WeekSummary& a, const load::WeekSummary& b) {
  return a.weekStart == b.weekStart && sameBits(a.runKm, b.runKm) && sameBits(a.rideKm, b.rideKm) &&
         sameBits(a.hours, b.hours) && sameBits(a.load, b.load);
}

std::vector<load::Activity> filledList(std::span<const load::Activity> stored, const EffortInputs& efforts) {
  std::vector<load::Activity> out;
  out.reserve(stored.size());
  for (const load::Activity& a : stored) out.push_back(filledEffort(a, efforts));
  return out;
}

// The daily series of `facts` from `from` on summed again from its
// activities, and their text cut back to the days before it.
void redoDaysFrom(ActivityFacts& facts, const std::string& from) {
  auto kept = [&](const std::map<std::string, double>& byDay) {
    // The number of days in the map before `from` is how many written entries stay; it is taken
    // before the maps are summed again.
    return static_cast<std::size_t>(std::distance(byDay.begin(), byDay.lower_bound(from)));
  };
  facts.dailyEntries.keepFirst(kept(facts.daily));
  facts.longestRunEntries.keepFirst(kept(facts.longestRun));
  load::dailyLoadFrom(facts.daily, facts.activities, from);
  load::longestRunByDayFrom(facts.longestRun, facts.activities, from);
  // The cached JSON is dropped so the next reply that asks for it writes it again.
  facts.dailyJson.reset();
  facts.longestRunJson.reset();
}

void redoWeeksFrom(ActivityFacts& facts, calendar::Day monday) {
  std::vector<load::WeekSummary> weeks = load::weekSummariesFrom(facts.weeklyActuals, facts.activities, monday);
  std::size_t same = 0;
  while (same < weeks.size() && same < facts.weeklyActuals.size() && sameWeek(weeks[same], facts.weeklyActuals[same]))
    ++same;
  facts.weekEntries.keepFirst(same);
  facts.weeklyActuals = std::move(weeks);
  facts.weeklyActualsJson.reset();
}

void redoFrom(ActivityFacts& facts, const ActivityChange& change) {
  // The model is read again because the samples in `rates` were changed before this is called.
  facts.model = facts.rates.model();
  redoDaysFrom(facts, change.firstDate);
  if (change.firstWeek) redoWeeksFrom(facts, *change.firstWeek);
}

// The activities between the splice's ends replaced by the stored ones there,
// filled in with the efforts the others were filled in with.
void replaceMiddle(ActivityFacts& facts, const std::vector<load::Activity>& stored, ActivitySplice splice) {
  std::vector<load::Activity>& list = facts.activities;
  auto from = static_cast<std::ptrdiff_t>(splice.head);
  // Example: a held list of 5 and a stored list of 6 with head 2 and tail 1 remove held items 2
  // and 3 and put in stored items 2, 3 and 4.
  auto oldEnd = static_cast<std::ptrdiff_t>(list.size() - splice.tail);
  auto newEnd = static_cast<std::ptrdiff_t>(stored.size() - splice.tail);
  for (auto i = from; i < oldEnd; ++i) facts.rates.remove(list[static_cast<std::size_t>(i)]);
  std::vector<load::Activity> added =
      filledList(std::span(stored).subspan(splice.head, static_cast<std::size_t>(newEnd - from)), facts.efforts);
  for (const load::Activity& a : added) facts.rates.add(a);
  // Day numbers are taken from `added` before its activities are moved into the list below.
  std::vector<std::optional<long>> addedDays = marathon::activityDays(added);
  list.erase(list.begin() + from, list.begin() + oldEnd);
  list.insert(list.begin() + from, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  facts.days.erase(facts.days.begin() + from, facts.days.begin() + oldEnd);
  // `days` is spliced at the same positions so it stays aligned one to one with `activities`.
  facts.days.insert(facts.days.begin() + from, addedDays.begin(), addedDays.end());
}

}  // namespace

ActivityFacts freshFacts(const std::vector<load::Activity>& stored, const EffortInputs& efforts) {
  ActivityFacts facts;
  facts.activities = filledList(stored, efforts);
  facts.days = marathon::activityDays(facts.activities);
  facts.efforts = efforts;
  facts.rates = load::LoadRateSamples(facts.activities);
  facts.model = facts.rates.model();
  facts.daily = load::dailyLoad(facts.activities);
  facts.longestRun = load::longestRunByDay(facts.activities);
  facts.weeklyActuals = load::weekSummaries(facts.activities);
  return facts;
}

ActivityFacts changedFacts(ActivityFacts earlier, const std::vector<load::Activity>& stored,
                           const std::optional<ActivitySplice>& splice, const EffortInputs& efforts) {
  ActivityFacts facts = std::move(earlier);
  // The splice path needs equal effort inputs, because with other inputs the activities outside
  // the splice would be filled differently too.
  if (splice && efforts == facts.efforts) {
    // Every activity outside the splice is filled in as before: only those
    // inside it are filled in and counted again.
    std::optional<ActivityChange> change = activityChange(facts.activities, stored, *splice);
    if (!change) return facts;
    replaceMiddle(facts, stored, *splice);
    redoFrom(facts, *change);
    return facts;
  }
  std::vector<load::Activity> filled = filledList(stored, efforts);
  facts.efforts = efforts;
  // The refilled list is compared whole, so a change of inputs marks the first day whose filled
  // activity differs. Equal lists return the facts with only the new inputs recorded.
  std::optional<ActivityChange> change = activityChange(facts.activities, filled);
  if (!change) return facts;
  facts.activities = std::move(filled);
  facts.days = marathon::activityDays(facts.activities);
  facts.rates = load::LoadRateSamples(facts.activities);
  redoFrom(facts, *change);
  return facts;
}

}  // namespace tarvolen::workspace
