// The week rules other than hard-after-hard, in rule order.
#include <algorithm>
#include <cmath>

#include "core/calendar/weekdays.h"
#include "core/checks/check_text.h"
#include "core/checks/week_rules.h"
#include "core/model/workouts/quality_caps.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"

namespace tarvolen::checks {

namespace {

using model::SessionKind;
using model::Sport;

// Fills only the fields every week finding shares. Each rule then sets the title, detail, fix and
// any session id.
Finding weekFinding(const WeekView& view, std::string id, std::string rule, Severity severity) {
  Finding f;
  f.id = std::move(id);
  f.rule = std::move(rule);
  f.severity = severity;
  f.weekStart = view.week();
  return f;
}

// A date missing from the map reads as 0, the inputs' convention for days left out.
double valueOn(const std::map<std::string, double>& byDate, calendar::Day day) {
  auto it = byDate.find(calendar::toIso(day));
  return it == byDate.end() ? 0 : it->second;
}

// Every gym session counts as heavy. A training ride counts when its type is Ride (so commutes
// don't) and it covers 60 km or lasts 9000 s, which is 2.5 hours.
bool isHeavy(const model::PlannedSession& s) {
  if (s.sport == Sport::Gym) return true;
  return s.sport == Sport::Ride && s.type == SessionKind::Ride && (s.km >= 60 || s.durationS >= 9000);
}

}  // namespace

// The weekly total counts runs except races and includes the long run itself. Weeks under 30 km
// give nothing. For example, in a 40 km week an 18 km long run is 45%, a warning above 40%, while
// 14 km is 35%, a note.
std::vector<Finding> longShareRule(const WeekView& view) {
  std::vector<Finding> out;
  double total = 0;
  for (const model::PlannedSession& s : view.sessions())
    if (s.sport == Sport::Run && s.type != SessionKind::Race) total += s.km;
  if (total < 30) return out;
  for (const model::PlannedSession& s : view.sessions()) {
    if (s.sport != Sport::Run || s.type != SessionKind::Long) continue;
    double share = s.km / total;
    if (!above(share, view.inputs().longShareLimit)) continue;
    Finding f = weekFinding(view, "long-share:" + s.id, "long-share", above(share, 0.40) ? Severity::Warning : Severity::Info);
    f.title = "Long run is " + whole(share * 100) + "% of the week";
    f.detail = whole(s.km) + " km out of " + whole(total) +
               " km. Rule of thumb: keep the long run around a quarter to a third of weekly running volume.";
    f.fix = "Shorten the long run or add volume to the easy days.";
    f.sessionId = s.id;
    out.push_back(std::move(f));
  }
  return out;
}

// Marks each weekday that holds any non-commute session dated inside the week. Only when all seven
// are marked is a single warning returned.
std::vector<Finding> noRestRule(const WeekView& view) {
  bool busy[7] = {};
  for (std::size_t i = 0; i < view.sessions().size(); ++i)
    if (view.day(i) && view.sessions()[i].type != SessionKind::Commute) busy[*view.day(i)] = true;
  if (!std::all_of(std::begin(busy), std::end(busy), [](bool b) { return b; })) return {};
  Finding f = weekFinding(view, "no-rest:" + view.week(), "no-rest", Severity::Warning);
  f.title = "No rest day this week";
  f.detail =
      "Every day has a run, a gym session or a training ride (commutes don't count). One full rest day a week helps "
      "absorb training.";
  f.fix = "Move or drop the lightest session to free one day.";
  return {f};
}

// Pairs each heavy session in the week with every key run on the next day, giving one finding per
// pair. A Sunday heavy session never pairs, because day 7 falls outside the week's 0–6.
std::vector<Finding> loadBeforeKeyRule(const WeekView& view) {
  std::vector<Finding> out;
  const auto& sessions = view.sessions();
  for (std::size_t h = 0; h < sessions.size(); ++h) {
    if (!isHeavy(sessions[h]) || !view.day(h)) continue;
    for (std::size_t k = 0; k < sessions.size(); ++k) {
      // Sessions whose date lies outside the week have no day, so they compare unequal and are
      // skipped.
      if (!view.isKey(k) || view.day(k) != *view.day(h) + 1) continue;
      bool gym = sessions[h].sport == Sport::Gym;
      Finding f = weekFinding(view, "load-before-key:" + sessions[h].id + ":" + sessions[k].id, "load-before-key",
                              Severity::Warning);
      f.title = gym ? "Gym the day before a key run" : "Long ride the day before a key run";
      f.detail = sessions[h].title + " on " + std::string(calendar::kWeekdayNames[static_cast<std::size_t>(*view.day(h))]) +
                 " is followed by " + sessionName(view, k) +
                 ". Heavy legs going into a key session reduce its quality.";
      f.fix = gym ? "Move the gym session to the same day as the key run (after it) or to an easy day."
                  : "Move the ride after the key run, or keep it short and easy.";
      f.sessionId = sessions[h].id;
      out.push_back(std::move(f));
    }
  }
  return out;
}

// For each day of the week, acute is the mean load of that day and the 6 before it. Chronic is the
// mean of the 28 days ending on it, including the acute 7. Days within 7 days after a race are
// skipped.
std::vector<Finding> acwrRule(const WeekView& view) {
  const WeekCheckInputs& in = view.inputs();
  std::optional<int> bestDay;
  double best = 0, bestAcute = 0, bestChronic = 0;
  for (int d = 0; d < 7; ++d) {
    calendar::Day day = view.dateOf(d);
    bool raced = false;
    for (int back = 0; back < 7; ++back)
      raced = raced || in.raceDates.count(calendar::toIso(calendar::addDays(day, -back))) > 0;
    if (raced) continue;
    double acute = 0, chronic = 0;
    for (int back = 0; back < 28; ++back) {
      double load = valueOn(in.dailyLoad, calendar::addDays(day, -back));
      if (back < 7) acute += load;
      chronic += load;
    }
    acute /= 7;
    chronic /= 28;
    double ratio = chronic == 0 ? 0 : acute / chronic;
    // The first day that isn't skipped is always taken, even at ratio 0, and a later day replaces
    // it only with a strictly higher ratio. For example, 7 days at 60 after 21 days at 20 give
    // acute 60, chronic 840 / 28 = 30, and a ratio of 2.0.
    if (!bestDay || ratio > best) {
      bestDay = d;
      best = ratio;
      bestAcute = acute;
      bestChronic = chronic;
    }
  }
  // Flags only ratios above 1.5 on a chronic base of at least 5 load/day, so a start from near
  // zero doesn't trigger it.
  if (!bestDay || !above(best, 1.5) || bestChronic < 5) return {};
  Finding f = weekFinding(view, "acwr:" + view.week(), "acwr", Severity::Info);
  f.title = "Load spike: ACWR " + numbers::formatFixed(best, 2) + " on " + calendar::formatDate(view.dateOf(*bestDay));
  f.detail = "Last 7 days average " + whole(bestAcute) + " load/day vs " + whole(bestChronic) +
             " over 28 days (running + cycling + gym). Ratios above ~1.5 were linked with injury in team sports "
             "(Gabbett 2016), but the ratio is contested (Impellizzeri 2020) and week-to-week change showed no link in "
             "runners (Frandsen 2025): context, not a warning.";
  f.fix =
      "Spread the extra load over more weeks: shorten the long ride or run, or swap a quality session for an easy one.";
  return {f};
}

// Compares run km, races included on both sides, between the generated week and the edited week. A
// generated total of 0 or less gives nothing.
std::vector<Finding> editVolumeRule(const WeekView& view) {
  double generated = 0;
  for (const model::PlannedSession& s : view.inputs().generated)
    if (s.sport == Sport::Run) generated += s.km;
  double edited = view.runKm();
  if (!(generated > 0)) return {};
  double change = edited - generated;
  // Changes within 10% of the generated km are ignored. For example, 50 km generated and 56 edited
  // give a change of 6, over the 5 km bar, reported as +12%.
  if (!above(std::fabs(change), 0.10 * generated)) return {};
  Finding f = weekFinding(view, "edit-volume:" + view.week(), "edit-volume", Severity::Info);
  long pct = static_cast<long>(wholeCleaned(change / generated * 100));
  if (change > 0) {
    f.title = "Your edits add " + whole(change) + " km (+" + std::to_string(pct) + "%)";
    // Only additions get a fix. A removal is reported without one.
    f.fix = "Fine for a one-off; if it's lasting, raise the block's km instead so the checks see it.";
  } else {
    f.title = "Your edits remove " + whole(-change) + " km (" + std::to_string(pct) + "%)";
  }
  f.detail = whole(edited) + " km of running this week vs " + whole(generated) + " km in the block's plan.";
  return {f};
}

// Each run of at least 5 km that isn't a race is compared with the longest run in the 30 days
// before its date, not counting the day itself.
std::vector<Finding> runSpikeRule(const WeekView& view) {
  std::vector<Finding> out;
  const WeekCheckInputs& in = view.inputs();
  if (!in.longestRunByDay) return out;
  // This week's days from the edited sessions, other days from the map.
  double weekLongest[7] = {};
  // Inside the week, the edited sessions replace the map's values. A run moved or lengthened by
  // the user is therefore seen here, including runs earlier in the same week.
  for (std::size_t i = 0; i < view.sessions().size(); ++i)
    if (view.day(i) && view.sessions()[i].sport == Sport::Run)
      weekLongest[*view.day(i)] = std::max(weekLongest[*view.day(i)], view.sessions()[i].km);
  auto longestOn = [&](calendar::Day day) {
    int d = calendar::daysBetween(in.weekStart, day);
    return d >= 0 && d <= 6 ? weekLongest[d] : valueOn(*in.longestRunByDay, day);
  };
  for (std::size_t i = 0; i < view.sessions().size(); ++i) {
    const model::PlannedSession& s = view.sessions()[i];
    if (s.sport != Sport::Run || s.type == SessionKind::Race || s.km < 5) continue;
    std::optional<calendar::Day> date = calendar::parseDate(s.date);
    if (!date) continue;
    double ref = 0;
    for (int back = 1; back <= 30; ++back) ref = std::max(ref, longestOn(calendar::addDays(*date, -back)));
    // Needs both more than 10% over the reference and at least 1 km more. With a 20 km reference,
    // 23 km is flagged and the fix suggests about 22.
    if (!(ref > 0) || !above(s.km, ref * 1.1) || s.km - ref < 1) continue;
    Finding f = weekFinding(view, "run-spike:" + s.id, "run-spike", Severity::Warning);
    f.title = sessionName(view, i) + " is " + std::to_string(percentAbove(s.km, ref)) +
              "% longer than any run in the last 30 days";
    f.detail = whole(s.km) + " km, against a longest run of " + oneDecimal(ref) +
               " km in the 30 days before. In a study of 5,200 runners (Frandsen et al. 2025, BJSM), single runs more "
               "than 10 % longer than the longest of the previous 30 days raised the injury rate by \u2248 "
               "1.5\u20132.3\u00d7; week-to-week volume changes showed no such link.";
    f.fix = "Keep it to about " + whole(numbers::floorCleaned(ref * 1.1)) +
            " km and build up over the next weeks.";
    f.sessionId = s.id;
    out.push_back(std::move(f));
  }
  return out;
}

// Skipped in race weeks and weeks under 20 km of running. For each non-test run with a workout, it
// sums the distance of the work steps in each zone and compares the sum with that zone's
// per-session cap.
std::vector<Finding> qualityCapRule(const WeekView& view) {
  std::vector<Finding> out;
  double weekKm = view.runKm();
  if (view.hasRace() || weekKm < 20) return out;
  struct ZoneRule {
    model::Zone zone;
    std::string_view word;
    std::string_view rule;
  };
  // Only display words and rule texts live here. The caps themselves come from qualityCapKm.
  static constexpr ZoneRule kZones[] = {
      {model::Zone::T, "threshold", "\u2264 10 % of the week"},
      {model::Zone::I, "interval", "\u2264 8 % of the week or 10 km"},
      {model::Zone::R, "repetition", "\u2264 5 % of the week or 8 km"},
      {model::Zone::M, "marathon-pace", "\u2264 20 % of the week, 29 km or 110\u2032"},
      {model::Zone::H, "half-marathon-pace", "\u2264 15 % of the week or 16 km (heuristic)"},
  };
  std::optional<model::ZonePaces> paces;
  // Without a positive vdot no paces are passed, and the cap is then worked out from distance
  // alone.
  if (view.inputs().vdot > 0) paces = model::zonePaces(view.inputs().vdot);
  for (std::size_t i = 0; i < view.sessions().size(); ++i) {
    const model::PlannedSession& s = view.sessions()[i];
    if (s.sport != Sport::Run || !s.workout || s.type == SessionKind::Test) continue;
    std::vector<model::FlatStep> steps = model::flattenWorkout(*s.workout);
    for (const ZoneRule& z : kZones) {
      double metres = 0;
      // Timed steps have no metres, so only distance-based work steps count toward the zone's km.
      for (const model::FlatStep& fs : steps)
        if (fs.step.kind == model::StepKind::Work && fs.step.zone == z.zone && !fs.step.amount.timed())
          metres += static_cast<double>(fs.step.amount.value);
      double km = metres / 1000;
      std::optional<double> cap = model::qualityCapKm(z.zone, weekKm, paces ? &*paces : nullptr);
      // There is 0.5 km of slack over the cap. For example, with a 4 km cap, 4.8 km is a note, and
      // 6 km passes 1.25 × 4 = 5 and becomes a warning.
      if (!cap || !above(km, *cap + 0.5)) continue;
      Finding f = weekFinding(view, "quality-cap:" + s.id + ":" + std::string(model::zoneKey(z.zone)), "quality-cap",
                              above(km, 1.25 * *cap) ? Severity::Warning : Severity::Info);
      f.title = sessionName(view, i) + ": " + oneDecimal(km) + " km of " + std::string(z.word) + " work";
      f.detail = "Daniels' rule of thumb for one session is " + std::string(z.rule) + ": " + oneDecimal(*cap) +
                 " km in a " + whole(weekKm) + " km week.";
      f.fix = "Cut the main set to about " + whole(numbers::floorCleaned(*cap)) +
              " km, or plan it in a higher-volume week.";
      f.sessionId = s.id;
      out.push_back(std::move(f));
    }
  }
  return out;
}

// Flags long runs lasting more than 5 minutes past the block's long-run limit from the inputs.
std::vector<Finding> longDurationRule(const WeekView& view) {
  std::vector<Finding> out;
  double limit = view.inputs().longRunLimitMin;
  for (std::size_t i = 0; i < view.sessions().size(); ++i) {
    const model::PlannedSession& s = view.sessions()[i];
    if (s.sport != Sport::Run || s.type != SessionKind::Long) continue;
    double minutes = static_cast<double>(s.durationS) / 60;
    if (!above(minutes, limit + 5)) continue;
    Finding f = weekFinding(view, "long-duration:" + s.id, "long-duration", Severity::Info);
    f.title = sessionName(view, i) + " takes about " + whole(minutes) + " minutes";
    f.detail = "Rule of thumb: keep long runs under " + whole(limit) + " minutes" +
               (limit >= 180 ? " even in a marathon build" : "") +
               "; beyond that, the extra time adds fatigue faster than fitness.";
    // The fix scales the km to the limit at the run's own pace, rounded to 0.5 km. For example, 30
    // km in 200 minutes under a 150-minute limit gives 30 × 150 / 200 = 22.5 km.
    f.fix = "Shorten it to about " + numbers::formatShortest(numbers::roundToStep(s.km * limit / minutes, 0.5)) +
            " km.";
    f.sessionId = s.id;
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tarvolen::checks
