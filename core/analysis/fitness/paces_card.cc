/*
 * Builds the training-paces card as JSON. It has three tiles: the current VDOT with its 5K and
 * marathon times, the marathon goal, and the next fitness-test Thursday. It also has a trend note
 * shown until there are two fitness points and the zone paces table. Two tables follow, one of run
 * races with results and one of fitness tests, each newest first and each with a marathon
 * equivalent. pacesCard dereferences input.current without a check, so the caller must always set
 * it.
 */
#include "core/analysis/fitness/paces_card.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/analysis/fitness/time_text.h"
#include "core/checks/check_text.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {

constexpr double kFiveKM = 5000;
constexpr int kThursday = 3;  // days after the week's Monday
constexpr double kTestS = 1800;

// A stored date that does not parse is shown as the stored text itself.
std::string displayDate(const std::string& iso) {
  std::optional<calendar::Day> day = calendar::parseStoredDate(iso);
  return day ? calendar::formatDate(*day) : iso;
}

std::string vdotText(double vdot) { return numbers::formatFixed(vdot, 1); }

Json tile(std::string label, std::string value, Json note) {
  return Json{{"label", std::move(label)}, {"value", std::move(value)}, {"note", std::move(note)}};
}

// The 5K time is derived here from the VDOT, while the marathon time is taken from
// current.marathonS as given. The method params round the VDOT to one decimal, like the displayed
// value.
Json fitnessTile(const CurrentFitness& current) {
  double vdot = current.point.vdot;
  Json t = tile("Race fitness score", vdotText(vdot),
                "\u2248 " + checks::clockTime(model::raceTime(vdot, kFiveKM)) + " 5K \u00b7 " +
                    checks::clockTime(current.marathonS) + " marathon on speed alone");
  t["method"] = Json{{"id", "vdot"}, {"params", {{"vdot", numbers::roundToDecimals(vdot, 1)}}}};
  return t;
}

Json goalTile(const std::optional<GoalTarget>& goal) {
  if (!goal) return tile("Goal", "\u2013", "Add a marathon goal in Macro plan");
  std::string note = goal->label;
  // With an empty date, the note is the goal's label alone.
  if (!goal->date.empty()) note += " \u00b7 " + displayDate(goal->date);
  return tile("Goal", checks::clockTime(goal->targetTimeS), std::move(note));
}

// Takes the first week, in the order given, whose Thursday is today or later. Weeks are rounded
// half up: a Thursday 10 days away gives 1.43 → 1, 4 days gives 0.57 → 1, and today gives 0.
Json nextTestTile(std::span<const calendar::Day> testWeeks, calendar::Day today) {
  for (calendar::Day week : testWeeks) {
    calendar::Day thursday = calendar::addDays(week, kThursday);
    if (thursday < today) continue;
    int weeks = std::max(0, static_cast<int>(numbers::roundHalfUp(calendar::daysBetween(today, thursday) / 7.0)));
    return tile("Next fitness test", "Thu " + calendar::formatDate(thursday),
                "in " + std::to_string(weeks) + " weeks \u00b7 15\u2032 + 30\u2032 all-out + 10\u2032");
  }
  return tile("Next fitness test", "\u2013", "no running block planned");
}

Json pacesTable(const model::ZonePaces& paces) {
  static constexpr std::array<std::pair<model::Zone, std::string_view>, 5> kRows = {{
      {model::Zone::E, "Easy, long runs, warm-ups"},
      {model::Zone::M, "Marathon pace"},
      {model::Zone::T, "Threshold"},
      {model::Zone::I, "Intervals"},
      {model::Zone::R, "Repetitions, strides"},
  }};
  Json rows = Json::array();
  for (const auto& [zone, usedFor] : kRows)
    rows.push_back(Json{{"zone", model::zoneKey(zone)}, {"pace", model::formatPaceRange(paces.of(zone))},
                        {"usedFor", usedFor}});
  return Json{{"columns", Json::array({"Zone", "Pace /km", "Used for"})}, {"rows", std::move(rows)}};
}

// Newest first: by date, later given first among equal dates.
template <class T>
std::vector<const T*> newestFirst(std::span<const T> items) {
  // Holds pointers into items, so the result is only usable while the spanned storage lives. Dates
  // compare as text, which orders YYYY-MM-DD chronologically.
  std::vector<const T*> out;
  for (const T& item : items) out.push_back(&item);
  std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->date > b->date; });
  return out;
}

Json raceTable(std::span<const records::Race> races) {
  Json rows = Json::array();
  for (const records::Race* r : newestFirst(races)) {
    // Writing !(x > 0) also rejects NaN. A race outside the run lane, without a positive distance
    // or without a positive result, gets no row.
    if (r->lane != "run" || !r->distanceM || !(*r->distanceM > 0) || !r->resultTimeS || !(*r->resultTimeS > 0)) continue;
    double vdot = model::vdotOfPerformance(*r->distanceM, *r->resultTimeS);
    rows.push_back(Json{{"raceId", r->id},
                        {"race", r->name + " (" + displayDate(r->date) + ")"},
                        {"result", checks::clockTime(*r->resultTimeS)},
                        {"vdot", vdotText(vdot)},
                        {"marathon", checks::clockTime(model::raceTime(vdot, kMarathonDistanceM))}});
  }
  // Null rather than an empty table when no race qualifies.
  if (rows.empty()) return nullptr;
  return Json{{"columns", Json::array({"Race", "Result", "VDOT", "Marathon equivalent"})}, {"rows", std::move(rows)}};
}

Json testTable(std::span<const records::FitnessTest> tests) {
  // Every test gets a row, with no filtering, so only an empty list gives null.
  if (tests.empty()) return nullptr;
  Json rows = Json::array();
  for (const records::FitnessTest* t : newestFirst(tests)) {
    double vdot = model::vdotOfPerformance(t->distanceM, t->durationS);
    std::string distance = numbers::formatFixed(t->distanceM / 1000, 2) + " km";
    // Durations other than 30 minutes get their rounded minutes appended: 1,920 s gives "7.50 km /
    // 32′".
    if (t->durationS != kTestS)
      distance += " / " + numbers::formatFixed(numbers::roundHalfUp(t->durationS / 60), 0) + "\u2032";
    rows.push_back(Json{{"testId", t->id},
                        {"date", displayDate(t->date)},
                        {"distance", std::move(distance)},
                        {"vdot", vdotText(vdot)},
                        {"marathon", checks::clockTime(model::raceTime(vdot, kMarathonDistanceM))},
                        {"hr", t->avgHrLast20 ? numbers::formatFixed(numbers::roundHalfUp(*t->avgHrLast20), 0)
                                              : std::string("\u2013")}});
  }
  return Json{{"columns", Json::array({"Date", "30\u2032 distance", "VDOT", "Marathon", "HR"})},
              {"rows", std::move(rows)},
              {"delete", "Delete"},
              {"confirm", Json::array({"Delete", "Keep"})}};
}

}  // namespace

Json pacesCard(const PacesCardInput& in) {
  const CurrentFitness& current = *in.current;
  return Json{{"tiles", Json::array({fitnessTile(current), goalTile(in.marathonGoal), nextTestTile(in.testWeeks, in.today)})},
              {"trendText", in.pointCount >= 2 ? Json(nullptr)
                                               : Json("The trend appears after your first fitness test. Until then, "
                                                      "paces come from the reference result.")},
              {"paces", pacesTable(current.paces)},
              {"races", raceTable(in.races)},
              {"tests", testTable(in.tests)}};
}

}  // namespace tarvolen::fitness
