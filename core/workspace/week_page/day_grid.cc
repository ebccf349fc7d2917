/*
 * Builds the week page's seven day columns from planned sessions and recorded activities.
 * dayGridJson first keeps only the activities dated from weekStart to the earlier of today and
 * Sunday. It matches those activities to the plan once, giving a map from activity id to session
 * id. Each day then gets session cards built by cardJson, cardLine and cardAccent, plus, up to
 * today, its activities as done lines built by doneJson. Every done line reads the same match map
 * to find its planned run.
 */
#include "core/workspace/week_page/day_grid.h"

#include <algorithm>
#include <vector>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/planned_vs_done/run_matching.h"
#include "core/json.h"
#include "core/numbers/rounding.h"
#include "core/workspace/week_page/overview_text.h"

namespace tarvolen::week_page {

namespace {

// "4 Nov 2026" without its year.
std::string dayMonth(calendar::Day day) {
  // Cuts at the last space, so "4 Nov 2026" gives "4 Nov"; a text with no space is returned whole.
  std::string text = calendar::formatDate(day);
  std::size_t cut = text.rfind(' ');
  return cut == std::string::npos ? text : text.substr(0, cut);
}

// A session counts as moved when its date differs from plannedDate, even if nothing else was
// edited.
bool marked(const model::PlannedSession& s) { return s.edited || s.added || s.date != s.plannedDate; }

Json cardJson(const model::PlannedSession& s) {
  bool commute = s.type == model::SessionKind::Commute;
  return Json{{"id", s.id},
              {"kind", model::sessionKindName(s.type)},
              {"marked", marked(s)},
              {"title", commute ? Json(nullptr) : Json(s.title)},
              {"line", cardLine(s)},
              {"accent", cardAccent(s)}};
}

Json doneJson(const load::Activity& a, const std::map<std::string, std::string>& matched,
              std::span<const model::PlannedSession> sessions) {
  // The line shows distance in km to 0.1 when there is any distance, else moving time in minutes
  // rounded half up (for example, a strength session).
  std::string text = "\u2713 " + a.sourceSportType + " ";
  if (a.distanceM > 0) {
    text += numbers::formatFixed(a.distanceM / 1000, 1) + " km";
  } else {
    text += numbers::formatShortest(numbers::roundHalfUp(a.movingTimeS / 60)) + "\u2032";
  }
  // The plan percentage is added only when the activity was matched, the matched session is still
  // in the span, and it has km above 0, so there is never a division by zero.
  if (auto m = matched.find(a.id); m != matched.end()) {
    auto s = std::find_if(sessions.begin(), sessions.end(),
                          [&](const model::PlannedSession& p) { return p.id == m->second; });
    if (s != sessions.end() && s->km > 0) {
      // The ratio is done km over planned km, so 8.4 km done on an 8 km plan passes 1.05 to
      // percentText.
      text += " \u00b7 " + heart_rate::percentText(a.distanceM / 1000 / s->km) + " of plan";
    }
  }
  return Json{{"activityId", a.id}, {"text", std::move(text)}};
}

}  // namespace

// Sport is decided first: any ride or gym session takes its sport's accent whatever its type, and
// only runs go on to be split by type.
std::string_view cardAccent(const model::PlannedSession& s) {
  switch (s.sport) {
    case model::Sport::Ride: return "cycling";
    case model::Sport::Gym: return "axis";
    case model::Sport::Run: break;
  }
  switch (s.type) {
    case model::SessionKind::Race: return "text";
    case model::SessionKind::Test: return "taper";
    case model::SessionKind::Intervals:
    case model::SessionKind::Threshold:
    case model::SessionKind::MarathonPace:
    case model::SessionKind::Repetitions: return "specific";
    default: return "aerobic";
  }
}

std::string cardLine(const model::PlannedSession& s) {
  std::string out;
  // With no km, the line starts straight with the duration.
  if (s.km > 0) out = numbers::formatShortest(numbers::roundToDecimals(s.km, 1)) + " km \u00b7 ";
  out += heart_rate::zoneTimeText(static_cast<double>(s.durationS));
  out += " \u00b7 load " + std::to_string(s.load);
  return out;
}

Json dayGridJson(calendar::Day weekStart, calendar::Day today, std::span<const model::PlannedSession> sessions,
                 std::span<const load::Activity> activities) {
  std::vector<load::Activity> upToToday;
  // The window ends at today or Sunday, whichever is earlier, so future-dated activities never
  // take part in the matching or the done lists.
  calendar::Day last = std::min(today, calendar::addDays(weekStart, 6));
  for (const load::Activity& a : activities) {
    auto d = calendar::parseDate(a.date());
    if (d && *d >= weekStart && *d <= last) upToToday.push_back(a);
  }
  // Matching is done once over the whole week rather than day by day, so a run done on another day
  // than planned can still be matched.
  std::map<std::string, std::string> matched = planned_vs_done::matchRunsToPlan(sessions, upToToday);
  Json days = Json::array();
  for (int d = 0; d < 7; ++d) {
    calendar::Day day = calendar::addDays(weekStart, d);
    std::string date = calendar::toIso(day);
    Json cards = Json::array();
    for (const model::PlannedSession& s : sessions)
      if (s.date == date) cards.push_back(cardJson(s));
    Json done = Json::array();
    // Days after today always get an empty done list, even though later activities were already
    // filtered out above.
    if (day <= today) {
      std::vector<const load::Activity*> ofDay;
      for (const load::Activity& a : upToToday)
        if (a.date() == date) ofDay.push_back(&a);
      // stable_sort keeps activities with equal start times in their input order.
      std::stable_sort(ofDay.begin(), ofDay.end(),
                       [](const load::Activity* a, const load::Activity* b) { return a->startLocal < b->startLocal; });
      for (const load::Activity* a : ofDay) done.push_back(doneJson(*a, matched, sessions));
    }
    // Rest depends only on planned sessions, so a day with no sessions but with activities is
    // still marked as rest.
    bool rest = cards.empty();
    days.push_back(Json{{"date", date},
                        {"weekday", weekdayShort(day)},
                        {"dateLabel", dayMonth(day)},
                        {"today", day == today},
                        {"rest", rest},
                        {"sessions", std::move(cards)},
                        {"done", std::move(done)}});
  }
  return Json{{"days", std::move(days)}};
}

}  // namespace tarvolen::week_page
