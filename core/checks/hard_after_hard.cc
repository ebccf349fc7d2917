// hard-after-hard: two key sessions at most one day apart, and the one-click
// move or swap that separates them.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/calendar/weekdays.h"
#include "core/checks/week_rules.h"

namespace tarvolen::checks {

namespace {

// Lowercases only ASCII A–Z; other bytes pass through unchanged.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Day indices 0–6 within one week: the same day or adjacent days clash. Day 6 and day 0 do not.
bool near(int a, int b) { return std::abs(a - b) <= 1; }

// The days of the week other than its own on which session `p` would be next
// to no other key session.
std::vector<int> freeDays(const WeekView& view, std::size_t p, const std::vector<std::size_t>& keys) {
  std::vector<int> days;
  for (int d = 0; d < 7; ++d) {
    // The session's current day is never offered as a target.
    if (d == *view.day(p)) continue;
    bool clashes = false;
    for (std::size_t k : keys)
      if (k != p && near(d, *view.day(k))) clashes = true;
    if (!clashes) days.push_back(d);
  }
  return days;
}

// Prefers the session's planned day when it is free, and labels that as "back to". Otherwise it
// takes the nearest free day. Example: current day 3 with free days 0, 1, 5 gives distances 3, 2,
// 2, so day 1 wins. It returns none when no day is free.
std::optional<SessionAction> separate(const WeekView& view, std::size_t p, const std::vector<std::size_t>& keys) {
  std::vector<int> days = freeDays(view, p, keys);
  if (days.empty()) return std::nullopt;
  int current = *view.day(p);
  std::optional<int> planned = view.plannedDay(p);
  int target = days.front();
  bool back = false;
  if (planned && std::find(days.begin(), days.end(), *planned) != days.end()) {
    target = *planned;
    back = true;
  } else {
    for (int d : days)  // ascending, so the earlier wins a tie
      if (std::abs(d - current) < std::abs(target - current)) target = d;
  }
  const model::PlannedSession& s = view.sessions()[p];
  std::string weekday(calendar::kWeekdayNames[static_cast<std::size_t>(target)]);
  std::string name = lower(model::sessionKindName(s.type));
  SessionAction action;
  action.sessionId = s.id;
  action.toDate = calendar::toIso(view.dateOf(target));
  // If any run sits on the target day, the first such run is swapped in. Otherwise the session is
  // simply moved.
  for (std::size_t i = 0; i < view.sessions().size(); ++i) {
    const model::PlannedSession& other = view.sessions()[i];
    if (i == p || other.sport != model::Sport::Run || view.day(i) != target) continue;
    action.kind = SessionAction::Kind::Swap;
    action.withSessionId = other.id;
    action.label = "Swap the " + name + " with " + weekday + "'s " + lower(model::sessionKindName(other.type));
    return action;
  }
  action.kind = SessionAction::Kind::Move;
  action.label = "Move the " + name + (back ? " back to " : " to ") + weekday;
  return action;
}

}  // namespace

// Only key sessions with a day take part. Each clash group names one session, and `reported` keeps
// a pair of clashing sessions from giving two findings when the loop reaches both.
std::vector<Finding> hardAfterHardRule(const WeekView& view) {
  std::vector<Finding> out;
  std::vector<std::size_t> keys;
  for (std::size_t i = 0; i < view.sessions().size(); ++i)
    if (view.isKey(i) && view.day(i)) keys.push_back(i);
  auto clashesOf = [&](std::size_t i) {
    std::vector<std::size_t> with;
    for (std::size_t k : keys)
      if (k != i && near(*view.day(i), *view.day(k))) with.push_back(k);
    return with;
  };
  std::set<std::size_t> reported;
  for (std::size_t i : keys) {
    std::vector<std::size_t> with = clashesOf(i);
    if (with.empty()) continue;
    // Among it and its neighbours (in week order): the first moved off its
    // planned day, else the latest-dated.
    std::vector<std::size_t> group = with;
    // `with` is ascending because `keys` is, so inserting at upper_bound keeps `group` sorted.
    group.insert(std::upper_bound(group.begin(), group.end(), i), i);
    std::optional<std::size_t> pick;
    for (std::size_t g : group) {
      const model::PlannedSession& s = view.sessions()[g];
      if (s.date != s.plannedDate) {
        pick = g;
        break;
      }
    }
    if (!pick) {
      pick = group.front();
      for (std::size_t g : group)
        if (*view.day(g) >= *view.day(*pick)) pick = g;
    }
    if (!reported.insert(*pick).second) continue;

    std::vector<std::size_t> others = clashesOf(*pick);
    std::string otherNames;
    for (std::size_t o : others) otherNames += (otherNames.empty() ? "" : " and ") + sessionName(view, o);
    const model::PlannedSession& s = view.sessions()[*pick];
    Finding f;
    f.id = "hard-after-hard:" + s.id;
    f.rule = "hard-after-hard";
    f.severity = Severity::Warning;
    f.title = "Hard sessions on consecutive days";
    f.detail = sessionName(view, *pick) + " is right next to " + otherNames +
               ". Back-to-back hard days leave no time to absorb the work and raise injury risk.";
    f.action = separate(view, *pick, keys);
    // With no free day there is no action, and the fix falls back to advice.
    f.fix = f.action ? f.action->label + "." : "Turn one of them into an easy run.";
    f.weekStart = view.week();
    f.sessionId = s.id;
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace tarvolen::checks
