// The rules on goals: goal-fit with long-runs-32, and goal-no-race.
#include <algorithm>
#include <cmath>

#include "core/checks/check_text.h"
#include "core/checks/plan_rules.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/numbers/rounding.h"

namespace tarvolen::checks {

namespace {

// The 16-week window before race week, used both for the peak volume and for the long-run count.
// Race week itself is left out. The detail texts spell out "16 weeks", so the constant and the
// texts must change together.
constexpr int kGoalFitWeeks = 16;
// A long run counts when it reaches the key distance less this much.
constexpr double kLongRunSlackKm = 0.25;

// Linear search that returns the first race with this id. It returns null when no race has it, and
// the callers then skip the goal.
const records::Race* raceById(const model::ModelPlan& plan, const std::string& id) {
  for (const records::Race& r : plan.races)
    if (r.id == id) return &r;
  return nullptr;
}

std::string keyKm(double k) { return numbers::formatShortest(k); }

}  // namespace

// The bands are checked in ascending order, so the first limit at or above the time wins, and a
// time exactly on a limit belongs to that band. Example: 2:55:00 is 10500 s, which is above 9900
// and 10200 but within 10800, so it gives 90.
double typicalMarathonPeakKm(double marathonTimeS) {
  struct Band {
    double upToS;
    double km;
  };
  static constexpr Band kBands[] = {{2 * 3600 + 45 * 60, 110}, {2 * 3600 + 50 * 60, 100}, {3 * 3600, 90},
                                    {3 * 3600 + 10 * 60, 80},  {3 * 3600 + 20 * 60, 70},  {3 * 3600 + 40 * 60, 60}};
  for (const Band& b : kBands)
    if (marathonTimeS <= b.upToS) return b.km;
  return 50;
}

// Only race goals are used whose race is a marathon with a readable date of today or later. Each
// one yields a goal-fit finding: Info when it fits, Warning when it does not. It may also yield a
// long-runs-32 finding.
GoalFitFindings goalFitRules(const PlanFacts& facts) {
  GoalFitFindings out;
  const model::ModelPlan& plan = facts.plan();
  const PlanCheckInputs& inputs = facts.inputs();
  const double k = inputs.keyLongRunKm;
  for (const records::Goal& goal : plan.goals) {
    const auto* g = std::get_if<records::RaceGoal>(&goal);
    if (!g) continue;
    const records::Race* race = raceById(plan, g->raceId);
    if (!race || !race->distanceM || !model::isMarathonRace(*race->distanceM)) continue;
    std::optional<Day> day = raceDay(*race);
    if (!day || *day < facts.today()) continue;
    Day raceWeek = calendar::weekStartOf(*day);

    double highest = 0;
    std::vector<double> km;
    // The weeks are filled oldest first: km[0] is 16 weeks before race week and km[15] is the week
    // just before it. The fix search below relies on this indexing.
    for (int back = kGoalFitWeeks; back >= 1; --back) {
      km.push_back(facts.seasonRunKm(calendar::addWeeks(raceWeek, -back)));
      highest = std::max(highest, km.back());
    }
    // The peak is rounded half up, so the comparison matches the whole number shown. Example: 89.6
    // km becomes 90, which fits a typical peak of 90.
    double peak = numbers::roundHalfUp(highest);
    double typical = typicalMarathonPeakKm(g->targetTimeS);
    bool fits = peak >= typical;

    std::optional<int> longRuns;
    // The count is made only when the input map is given. In that case facts.longestRunKm always
    // returns a value (0 for weeks left out), so the dereference below holds.
    if (inputs.longestRunKm) {
      int n = 0;
      for (int back = kGoalFitWeeks; back >= 1; --back) {
        // With k = 32 the bar is 31.75 km, so a run of 31.8 counts.
        if (*facts.longestRunKm(calendar::addWeeks(raceWeek, -back)) >= k - kLongRunSlackKm) ++n;
      }
      longRuns = n;
    }

    Finding f;
    f.id = "goal-fit:" + g->id;
    f.rule = "goal-fit";
    f.severity = fits ? Severity::Info : Severity::Warning;
    f.title = (fits ? "Volume fits " : "Peak volume may be low for ") + inQuotes(g->label);
    f.detail = "Peak " + whole(peak) + " km/week in the 16 weeks before " + race->name + "; runners targeting " +
               clockTime(g->targetTimeS) + " typically peak around " + whole(typical) +
               " km/week (rule of thumb, not a guarantee).";
    if (longRuns) {
      // When the 3-hour distance is below 32 km, the text names both bars.
      std::string kText = k < kKeyLongRunKm ? "32 km or 3 h (" + keyKm(k) + " km at your easy pace) or more"
                                            : std::string("32 km or more");
      f.detail += " " + std::to_string(*longRuns) + (*longRuns == 1 ? " run of " : " runs of ") + kText +
                  " in those weeks.";
    }
    if (!fits) {
      std::string target = "your build";
      // Names the block of the earliest week whose rounded km equals the peak. The loop stops at
      // that week even if it has no run block, and then the text stays "your build". Past weeks
      // may hold actual km rather than planned km.
      for (int i = 0; i < kGoalFitWeeks; ++i) {
        if (numbers::roundHalfUp(km[static_cast<std::size_t>(i)]) != peak) continue;
        WeekSlot slot = facts.week(model::Lane::Run, calendar::addWeeks(raceWeek, i - kGoalFitWeeks));
        if (slot.block) target = inQuotes(slot.block->name);
        break;
      }
      f.fix = "Raise the peak of " + target + " towards " + whole(typical) + " km, or extend the volume phase.";
    }
    f.weekStart = calendar::toIso(raceWeek);
    f.raceId = race->id;
    f.goalId = g->id;
    out.goalFit.push_back(f);

    // This finding appears only when the count is known and below 2. It reuses the goal-fit week.
    if (longRuns && *longRuns < 2) {
      std::string kPart = k < kKeyLongRunKm ? keyKm(k) + " km+ (3 h)" : std::string("32 km+");
      Finding l;
      l.id = "long-runs-32:" + g->id;
      l.rule = "long-runs-32";
      l.severity = Severity::Info;
      l.title = (*longRuns == 0 ? "No long runs of " : "Only 1 long run of ") + kPart + " before " + race->name;
      l.detail =
          "Across 85 studies, more runs of 32 km or more in the pre-marathon block went with faster marathons "
          "(Doherty et al. 2020), and published plans converge on a longest run of 30\u201332 km (Knopp et al. "
          "2024).";
      if (k < kKeyLongRunKm) l.detail += " At your easy pace 3 hours is " + keyKm(k) + " km, so that counts.";
      l.detail += " The plan has " + std::to_string(*longRuns) + " in the 16 weeks before the race.";
      l.fix = "Plan at least 2 long runs of " + keyKm(k) +
              "+ km in the build (raise the build's peak, or override a long-run week).";
      l.weekStart = f.weekStart;
      l.raceId = race->id;
      l.goalId = g->id;
      out.longRuns.push_back(std::move(l));
    }
  }
  return out;
}

// Each long-term goal gets a finding unless some race goal counts as planned for it. That race
// goal must have a target time no slower than the goal's, a race within 500 m of the goal
// distance, and a date from today up to the by date. An unreadable byDate leaves `by` empty, so
// nothing counts and the raw text is shown.
std::vector<Finding> goalNoRaceRule(const PlanFacts& facts) {
  std::vector<Finding> out;
  const model::ModelPlan& plan = facts.plan();
  for (const records::Goal& goal : plan.goals) {
    const auto* g = std::get_if<records::LongTermGoal>(&goal);
    if (!g) continue;
    std::optional<Day> by = calendar::parseStoredDate(g->byDate);
    bool planned = false;
    for (const records::Goal& other : plan.goals) {
      const auto* rg = std::get_if<records::RaceGoal>(&other);
      // A larger target time is slower, so such race goals cannot meet the long-term goal.
      if (!rg || rg->targetTimeS > g->targetTimeS) continue;
      const records::Race* race = raceById(plan, rg->raceId);
      if (!race || !race->distanceM || std::fabs(*race->distanceM - g->distanceM) > 500) continue;
      std::optional<Day> day = raceDay(*race);
      if (day && *day >= facts.today() && by && *day <= *by) planned = true;
    }
    if (planned) continue;
    std::string byText = by ? calendar::formatDate(*by) : g->byDate;
    Finding f;
    f.id = "goal-no-race:" + g->id;
    f.rule = "goal-no-race";
    f.severity = Severity::Info;
    f.title = "No race planned yet for " + inQuotes(g->label);
    f.detail = "Long-term goal (by " + byText + ") with no target race on the plan yet.";
    f.fix = "Add a target race before " + byText + " when you're ready.";
    f.goalId = g->id;
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tarvolen::checks
