/*
 * Works out, once per edited session, the weekday its date and its planned date fall on within the
 * checked week. It also answers the shared questions the week rules ask: which runs are key, the
 * week's run km, whether it holds a race, and a session's display name.
 */
#include "core/calendar/weekdays.h"
#include "core/checks/week_rules.h"

namespace tarvolen::checks {

namespace {

// A date that doesn't parse, or lies before the Monday or past the Sunday, gives none. For
// example, the Monday after the week is 7 days out, so it gives none.
std::optional<int> dayInWeek(calendar::Day weekStart, const std::string& date) {
  std::optional<calendar::Day> d = calendar::parseDate(date);
  if (!d) return std::nullopt;
  int day = calendar::daysBetween(weekStart, *d);
  if (day < 0 || day > 6) return std::nullopt;
  return day;
}

}  // namespace

// Both vectors line up index for index with the sessions. The view keeps a reference to the
// inputs, so they must outlive it.
WeekView::WeekView(const WeekCheckInputs& inputs) : inputs_(inputs) {
  for (const model::PlannedSession& s : inputs.sessions) {
    days_.push_back(dayInWeek(inputs.weekStart, s.date));
    plannedDays_.push_back(dayInWeek(inputs.weekStart, s.plannedDate));
  }
}

bool WeekView::isKey(std::size_t i) const {
  const model::PlannedSession& s = inputs_.sessions[i];
  if (s.sport != model::Sport::Run) return false;
  return model::isQualityKind(s.type) || (s.type == model::SessionKind::Long && s.km >= 20);
}

double WeekView::runKm() const {
  double km = 0;
  for (const model::PlannedSession& s : inputs_.sessions)
    if (s.sport == model::Sport::Run) km += s.km;
  return km;
}

// Any session of race type counts, whatever its sport.
bool WeekView::hasRace() const {
  for (const model::PlannedSession& s : inputs_.sessions)
    if (s.type == model::SessionKind::Race) return true;
  return false;
}

std::string sessionName(const WeekView& view, std::size_t i) {
  const model::PlannedSession& s = view.sessions()[i];
  std::string name(model::sessionKindName(s.type));
  std::optional<calendar::Day> d = calendar::parseDate(s.date);
  // The weekday comes from the session's own date, so it is shown even for a date outside the
  // checked week. An unparsable date leaves the kind name alone.
  if (d) name += " (" + std::string(calendar::kWeekdayNames[calendar::weekdayIndex(*d)]) + ")";
  return name;
}

}  // namespace tarvolen::checks
