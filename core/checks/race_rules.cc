// The rules around races: taper, recovery, taper-depth, a-races-close.
#include <algorithm>
#include <cmath>

#include "core/checks/check_text.h"
#include "core/checks/plan_rules.h"
#include "core/model/block_span.h"
#include "core/model/plan_lookup.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"

namespace tarvolen::checks {

namespace {

// Points into plan.races and pairs each race with its parsed day.
struct DatedRace {
  const records::Race* race;
  Day day;
};

// Races from today on (by the plan's order) that pass `keep`.
template <class Keep>
std::vector<DatedRace> comingRaces(const PlanFacts& facts, Keep keep) {
  // Races whose date cannot be read are skipped.
  std::vector<DatedRace> out;
  for (const records::Race& r : facts.plan().races) {
    std::optional<Day> day = raceDay(r);
    if (day && *day >= facts.today() && keep(r)) out.push_back({&r, *day});
  }
  return out;
}

// A race without a distance is never a marathon.
bool isMarathon(const records::Race& r) { return r.distanceM && model::isMarathonRace(*r.distanceM); }

std::optional<model::Lane> laneOf(std::string_view key) { return model::parseLane(key); }

}  // namespace

// For each coming A race with a readable lane, no finding is made when the block covering race day
// is a taper whose end falls in race week. A taper ending later, or a non-taper block, is
// reported.
std::vector<Finding> taperRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  for (const DatedRace& dr : comingRaces(facts, [](const records::Race& r) { return r.priority == "A"; })) {
    const records::Race& race = *dr.race;
    std::optional<model::Lane> lane = laneOf(race.lane);
    if (!lane) continue;
    Day raceWeek = calendar::weekStartOf(dr.day);
    const model::ModelBlock* block = model::blockAt(facts.plan(), *lane, dr.day);
    bool isTaper = block && block->kind == "taper";
    if (isTaper && calendar::weekStartOf(model::blockEnd(*block)) == raceWeek) continue;
    std::string when = race.name + " (" + calendar::formatDate(dr.day) + ")";
    Finding f;
    f.id = "taper:" + race.id;
    f.rule = "taper";
    f.severity = Severity::Warning;
    if (isTaper) {
      f.title = "Taper doesn't end on " + race.name;
      // Race day's 1-based week within the taper: weeksBetween counts from the block's start.
      f.detail = when + " falls in week " + std::to_string(calendar::weeksBetween(model::blockStart(*block), dr.day) + 1) +
                 " of " + std::to_string(block->weeks) + " of " + inQuotes(block->name) +
                 ". The taper's last week should be race week.";
    } else {
      f.title = "No taper before " + race.name;
      f.detail = block ? when + " falls inside " + inQuotes(block->name) +
                             ", not at the end of a taper. Arriving fresh matters most for A races."
                       : "No block covers race week of " + when + ".";
    }
    f.fix = "Place a 2\u20133 week taper whose last week is " + calendar::formatDate(raceWeek) + " \u2013 " +
            calendar::formatDate(dr.day) + ".";
    f.weekStart = calendar::toIso(raceWeek);
    if (block) f.blockId = block->id;
    f.raceId = race.id;
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Finding> recoveryRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  // Covers A races and also marathons of any priority.
  auto keep = [](const records::Race& r) { return r.priority == "A" || isMarathon(r); };
  for (const DatedRace& dr : comingRaces(facts, keep)) {
    const records::Race& race = *dr.race;
    std::optional<model::Lane> lane = laneOf(race.lane);
    if (!lane) continue;
    bool marathon = isMarathon(race);
    int minWeeks = marathon ? 2 : 1;
    // The Monday after race week, where a recovery block should start.
    Day after = calendar::addWeeks(calendar::weekStartOf(dr.day), 1);
    const model::ModelBlock* block = model::blockAt(facts.plan(), *lane, after);
    Finding f;
    f.rule = "recovery";
    f.weekStart = calendar::toIso(after);
    if (block) f.blockId = block->id;
    f.raceId = race.id;
    // Only a recovery block starting exactly on that Monday passes. A block covering it from an
    // earlier start counts as missing.
    if (!block || block->kind != "recovery" || model::blockStart(*block) != after) {
      f.id = "recovery:" + race.id;
      f.severity = Severity::Warning;
      f.title = "No recovery after " + race.name;
      f.detail = block ? inQuotes(block->name) + " follows " + race.name + " directly. The weeks after a " +
                             (marathon ? "marathon" : "key race") + " are when injuries and burnout start."
                       : "Nothing is planned after " + race.name +
                             ". Unplanned post-race weeks are where motivation and fitness usually slip.";
      f.fix = "Add a recovery block of " + std::to_string(minWeeks) + "\u2013" + (marathon ? "4" : "2") +
              " weeks starting " + calendar::formatDate(after) + ".";
    } else if (block->weeks < static_cast<std::uint32_t>(minWeeks)) {
      f.id = "recovery-short:" + race.id;
      f.severity = Severity::Info;
      f.title = "Short recovery after " + race.name;
      f.detail = inQuotes(block->name) + " lasts " + std::to_string(block->weeks) +
                 " week; after a marathon, 2\u20134 easy weeks are usual.";
      f.fix = "Extend the recovery to at least " + std::to_string(minWeeks) + " weeks.";
    } else {
      continue;
    }
    out.push_back(std::move(f));
  }
  return out;
}

// Looks at tapers that have not yet ended. Their predecessor is the first non-empty block in plan
// order on the same lane that ends the day before the taper starts. The cut is 1 − last/peak.
// Example: a peak of 80 and a last week of 60 give 0.25, a shallow taper; a last week of 20 gives
// 0.75, a deep one.
std::vector<Finding> taperDepthRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  const model::ModelPlan& plan = facts.plan();
  for (const model::ModelBlock& taper : plan.blocks) {
    if (taper.kind != "taper" || model::blockEnd(taper) < facts.today()) continue;
    Day start = model::blockStart(taper);
    const model::ModelBlock* before = nullptr;
    for (const model::ModelBlock& b : plan.blocks) {
      if (&b != &taper && b.lane == taper.lane && b.weeks > 0 && calendar::addDays(model::blockEnd(b), 1) == start) {
        before = &b;
        break;
      }
    }
    if (!before) continue;
    const std::vector<double>& beforeKm = facts.weekKm(*before);
    double peak = *std::max_element(beforeKm.begin(), beforeKm.end());
    // A zero peak is skipped, which keeps the division below defined.
    if (peak == 0) continue;
    const std::vector<double>& taperKm = facts.weekKm(taper);
    // A taper with no weekly km takes last = peak, a cut of 0.
    double last = taperKm.empty() ? peak : taperKm.back();
    double cut = 1 - last / peak;
    bool shallow = above(0.35, cut);
    bool deep = above(cut, 0.70);
    if (!shallow && !deep) continue;
    Finding f;
    f.id = "taper-depth:" + taper.id;
    f.rule = "taper-depth";
    f.severity = Severity::Info;
    f.title = inQuotes(taper.name) + (shallow ? " is a shallow taper" : " is a very deep taper");
    f.detail = "The last taper week is " + whole(last) + " km, " + whole(cut * 100) + " % below the " + whole(peak) +
               " km peak of " + inQuotes(before->name) +
               ". A meta-analysis of tapering studies found the best results with a 41\u201360 % cut in volume, "
               "intensity kept (rule of thumb).";
    f.fix = "Aim for about " + whole(peak * 0.5) + " km in race week" +
            (deep ? ", and keep a few short race-pace sessions" : "") + ".";
    // Points at the taper's last week; a 0-week taper uses its start week.
    f.weekStart = calendar::toIso(calendar::addWeeks(start, taper.weeks > 0 ? static_cast<int>(taper.weeks) - 1 : 0));
    f.blockId = taper.id;
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Finding> aRacesCloseRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  std::vector<DatedRace> races = comingRaces(facts, [](const records::Race& r) { return r.priority == "A"; });
  // A stable sort, so races on the same day keep their plan order. Only neighbouring pairs are
  // compared afterwards.
  std::stable_sort(races.begin(), races.end(), [](const DatedRace& a, const DatedRace& b) { return a.day < b.day; });
  for (std::size_t i = 1; i < races.size(); ++i) {
    const records::Race& a = *races[i - 1].race;
    const records::Race& b = *races[i].race;
    // 12 weeks are needed when both races are marathons, otherwise 8. Example: two marathons 10
    // weeks apart are flagged, while a marathon and a half marathon 10 weeks apart are not.
    int minWeeks = isMarathon(a) && isMarathon(b) ? 12 : 8;
    int n = calendar::weeksBetween(races[i - 1].day, races[i].day);
    if (n >= minWeeks) continue;
    Finding f;
    // The id holds both race ids, so moving either race gives a new id.
    f.id = "a-races-close:" + a.id + ":" + b.id;
    f.rule = "a-races-close";
    f.severity = Severity::Warning;
    f.title = "A races " + std::to_string(n) + " weeks apart";
    f.detail = a.name + " and " + b.name + " are " + std::to_string(n) +
               " weeks apart; with recovery and taper there's little room for a real build in between (rule of "
               "thumb: \u2265 " +
               std::to_string(minWeeks) + " weeks).";
    f.fix = "Make one of them a B race, or move it.";
    f.weekStart = calendar::toIso(calendar::weekStartOf(races[i].day));
    f.raceId = b.id;
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tarvolen::checks
