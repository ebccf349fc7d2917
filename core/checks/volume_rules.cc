// The rules on the weekly km of the lanes: gap, volume-jump, plan-start,
// consistency.
#include <functional>

#include "core/checks/check_text.h"
#include "core/checks/plan_rules.h"
#include "core/model/lane_weeks.h"
#include "core/model/vocabulary/block_kinds.h"

namespace tarvolen::checks {

namespace {

// An inclusive span of consecutive week starts; `first` equals `last` for a single week.
struct WeekRun {
  Day first;
  Day last;
};

// Consecutive weeks from this week to the plan's end for which `pick` holds.
std::vector<WeekRun> runsOfWeeks(const PlanFacts& facts, const std::function<bool(Day)>& pick) {
  // Stays empty when the plan has no end. Otherwise a picked week that directly follows the
  // current run extends it. Anything else opens a new run. For example, picked weeks 1, 2 and 4
  // give the runs [1–2] and [4–4].
  std::vector<WeekRun> runs;
  if (!facts.end()) return runs;
  for (Day w : calendar::weekStarts(facts.thisWeek(), *facts.end())) {
    if (!pick(w)) continue;
    if (!runs.empty() && calendar::addWeeks(runs.back().last, 1) == w) runs.back().last = w;
    else runs.push_back({w, w});
  }
  return runs;
}

// Recovery and returnToRun blocks are left out of the volume-jump rule, since their weekly km are
// not expected to ramp the way other blocks do.
bool rampsFreely(const model::ModelBlock& b) { return b.kind != "recovery" && b.kind != "returnToRun"; }

}  // namespace

// One finding per run of consecutive weeks, from this week to the plan's end, that have no
// run-lane block. The id is keyed on the run's first week, so a run that merges or splits gets a
// new id.
std::vector<Finding> gapRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  auto empty = [&](Day w) { return facts.week(model::Lane::Run, w).block == nullptr; };
  for (const WeekRun& run : runsOfWeeks(facts, empty)) {
    // weeksBetween counts the gaps between week starts, so the +1 makes the count inclusive: a run
    // of weeks 3 to 5 gives n = 3.
    int n = calendar::weeksBetween(run.first, run.last) + 1;
    Finding f;
    f.id = "gap:" + calendar::toIso(run.first);
    f.rule = "gap";
    // A single empty week is only a note; two or more in a row become a warning.
    f.severity = n >= 2 ? Severity::Warning : Severity::Info;
    f.title = countOf(n, "unplanned running week", "unplanned running weeks");
    f.detail = weekRange(run.first, run.last) +
               " has no running block. The time between plans is where progress usually slips.";
    f.fix = "Fill it with recovery, base or maintenance, or extend a neighbouring block.";
    f.weekStart = calendar::toIso(run.first);
    out.push_back(std::move(f));
  }
  return out;
}

// Checks each planned week, from this week to the plan's end, whose run block ramps freely. It
// compares the week's planned km with the busiest of the three weeks before, using season run km
// for those weeks.
std::vector<Finding> volumeJumpRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  if (!facts.end()) return out;
  for (Day w : calendar::weekStarts(facts.thisWeek(), *facts.end())) {
    WeekSlot slot = facts.week(model::Lane::Run, w);
    if (!slot.block || !rampsFreely(*slot.block)) continue;
    // The highest of the 3 weeks before; the nearest on equal km.
    Day refWeek = calendar::addWeeks(w, -1);
    // The reference starts at the week before. Weeks 2 and 3 back replace it only when strictly
    // higher, so ties keep the nearest week. For example, 30, 40 and 40 km one, two and three
    // weeks back give a reference of 40 km from two weeks back.
    double ref = facts.seasonRunKm(refWeek);
    for (int back = 2; back <= 3; ++back) {
      Day d = calendar::addWeeks(w, -back);
      double km = facts.seasonRunKm(d);
      if (km > ref) {
        ref = km;
        refWeek = d;
      }
    }
    double km = slot.km;
    // Three conditions must all hold: a positive reference, a rise past the threshold fraction
    // from the inputs, and at least 5 km more. With a 20 km reference, a 24 km week is skipped
    // because it is only 4 km more.
    if (!(ref > 0) || !above(km, ref * (1 + facts.inputs().jumpThreshold)) || km - ref < 5) continue;
    Finding f;
    f.id = "volume-jump:" + calendar::toIso(w);
    f.rule = "volume-jump";
    f.severity = Severity::Info;
    f.title = "+" + std::to_string(percentAbove(km, ref)) + "% running volume in week of " + calendar::formatDate(w);
    f.detail = whole(km) + " km planned in " + inQuotes(slot.block->name) + ", compared with " + whole(ref) +
               " km in the week of " + calendar::formatDate(refWeek) +
               " (the highest of the previous 3 weeks). A large study found no link between weekly increases and "
               "injury, but single runs much longer than usual do raise the risk: check the long runs of that week.";
    // The suggested start is 10% over the reference: 40 km gives 44.
    f.fix = "Start " + inQuotes(slot.block->name) + " around " + whole(ref * 1.1) + " km, or add a transition week.";
    f.weekStart = calendar::toIso(w);
    f.blockId = slot.block->id;
    out.push_back(std::move(f));
  }
  return out;
}

// Needs the user's actual km. It averages up to four weeks before this week, counting only the
// weeks that report a value.
std::vector<Finding> planStartRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  if (!facts.inputs().actualKm) return out;
  double sum = 0;
  int n = 0;
  for (int back = 1; back <= 4; ++back) {
    if (auto km = facts.actualKm(calendar::addWeeks(facts.thisWeek(), -back))) {
      sum += *km;
      ++n;
    }
  }
  // At least two weeks with actual km are required, so one stray week can't set the average. For
  // example, 20, 24, none and 28 km give n = 3 and an average of 24.
  if (n < 2 || !(sum > 0)) return out;
  double average = sum / n;
  for (int ahead = 0; ahead <= 1; ++ahead) {
    Day w = calendar::addWeeks(facts.thisWeek(), ahead);
    WeekSlot slot = facts.week(model::Lane::Run, w);
    // Next week is looked at only when this week has no run block or no positive km.
    if (!slot.block || !(slot.km > 0)) continue;
    // Both bars must be passed. With a 24 km average, the plan must top 31.2 km and reach 32 km,
    // so a 40 km week is flagged.
    if (above(slot.km, average * 1.3) && slot.km >= average + 8) {
      Finding f;
      f.id = "plan-start:" + calendar::toIso(w);
      f.rule = "plan-start";
      f.severity = Severity::Info;
      f.title = "The plan starts well above your current volume";
      f.detail = whole(slot.km) + " km planned in the week of " + calendar::formatDate(w) + " (" +
                 inQuotes(slot.block->name) + "), against " + whole(average) + " km/week on average over the last " +
                 std::to_string(n) + " weeks: +" + std::to_string(percentAbove(slot.km, average)) + " %.";
      f.fix = "Start " + inQuotes(slot.block->name) + " around " + whole(average * 1.1) +
              " km, or add a short transition block.";
      f.weekStart = calendar::toIso(w);
      f.blockId = slot.block->id;
      out.push_back(std::move(f));
    }
    // Only the first week that has a block with km is judged, whether or not it was flagged.
    break;
  }
  return out;
}

// Each consistency goal whose lane parses is checked on its own. The goal id goes into the finding
// id, so two goals flagging the same weeks stay distinct.
std::vector<Finding> consistencyRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  for (const records::Goal& goal : facts.plan().goals) {
    const auto* g = std::get_if<records::ConsistencyGoal>(&goal);
    if (!g) continue;
    std::optional<model::Lane> lane = model::parseLane(g->lane);
    if (!lane) continue;
    // A week counts as below only when it has a block on the goal's lane and that block is not of
    // an easy kind. A kind that fails to parse counts as not easy.
    auto below = [&](Day w) {
      WeekSlot slot = facts.week(*lane, w);
      if (!slot.block) return false;
      std::optional<model::BlockKind> kind = model::parseBlockKind(slot.block->kind);
      if (kind && model::isEasyKind(*kind)) return false;
      double km = slot.km;
      // On the ride lane, the plan's commute km for the week are added before comparing with the
      // goal's minimum.
      if (*lane == model::Lane::Ride) km += model::commuteKm(facts.plan().commute, w);
      return km < g->minWeeklyKm;
    };
    for (const WeekRun& run : runsOfWeeks(facts, below)) {
      Finding f;
      f.id = "consistency:" + g->id + ":" + calendar::toIso(run.first);
      f.rule = "consistency";
      f.severity = Severity::Warning;
      f.title = "Below " + inQuotes(g->label);
      f.detail = weekRange(run.first, run.last) + " is planned under " + whole(g->minWeeklyKm) +
                 " km/week outside recovery or taper.";
      f.fix = "Raise those weeks to " + whole(g->minWeeklyKm) +
              " km, or mark the block as recovery if that's the intent.";
      f.weekStart = calendar::toIso(run.first);
      f.goalId = g->id;
      out.push_back(std::move(f));
    }
  }
  return out;
}

}  // namespace tarvolen::checks
