/*
 * Turns a progress file that has been read into the coach's report. Weeks are copied with a done
 * percentage, and totals are summed over the weeks that have a plan. Races are joined with their
 * race goals and kept only when they have a result or a target. Tests, fitness and ahead pass
 * through unchanged, and toJson writes absent numbers as null.
 */
#include "core/share/progress_report.h"

#include "core/model/number_json.h"
#include "core/numbers/rounding.h"
#include "core/records/plan_json.h"

namespace tarvolen::share {

namespace {

using model::numberJson;

// An absent value is written as null, so the key is still there.
Json optionalNumber(const std::optional<double>& v) { return v ? numberJson(*v) : Json(nullptr); }

}  // namespace

ProgressReport progressReport(const ProgressFile& file) {
  ProgressReport r;
  r.athlete = file.athlete;
  r.from = file.from;
  r.to = file.to;
  r.exportedAt = file.exportedAt;
  // Done km is summed unrounded and rounded once at the end.
  double done = 0;
  for (const ProgressWeek& w : file.weeks) {
    ReportWeek row{w.weekStart, w.block, w.plannedKm, w.doneKm, std::nullopt, w.runs, w.longestRunKm, w.mix};
    // A week with no planned km keeps donePct empty and adds nothing to the totals. For example,
    // 20 planned and 17.0 done gives 85 % and counts as reached, since 17 is at least 16.
    if (w.plannedKm > 0) {
      row.donePct = numbers::roundHalfUp(100 * w.doneKm / w.plannedKm);
      r.plannedKm += w.plannedKm;
      done += w.doneKm;
      ++r.weeksPlanned;
      if (w.doneKm >= 0.8 * w.plannedKm) ++r.weeksReached;
    }
    r.weeks.push_back(std::move(row));
  }
  r.doneKm = numbers::roundHalfUp(done);
  // The overall percentage uses the unrounded done km. When no week has a plan, it reads "no
  // plan".
  r.done = r.plannedKm > 0 ? numbers::formatShortest(numbers::roundHalfUp(100 * done / r.plannedKm)) + " %" : "no plan";
  r.tests = file.tests;
  for (const records::Race& race : file.races) {
    ReportRace row{race.name, race.date, race.distanceM, race.resultTimeS, std::nullopt};
    // When several race goals point to the same race, the last one's target is used.
    for (const records::Goal& g : file.goals)
      if (const auto* rg = std::get_if<records::RaceGoal>(&g); rg && rg->raceId == race.id) row.targetTimeS = rg->targetTimeS;
    // A race with neither a result nor a target is left out.
    if (row.resultTimeS || row.targetTimeS) r.races.push_back(std::move(row));
  }
  r.fitness = file.fitness;
  r.ahead = file.ahead;
  return r;
}

// Weeks are written without rideKm, which the report does not copy. Tests and mix reuse the
// progress file's writers.
Json toJson(const ProgressReport& r) {
  Json weeks = Json::array(), tests = Json::array(), races = Json::array(), ahead = Json::array();
  for (const ReportWeek& w : r.weeks)
    weeks.push_back(Json{{"weekStart", w.weekStart},
                         {"block", w.block ? Json(*w.block) : Json(nullptr)},
                         {"plannedKm", numberJson(w.plannedKm)},
                         {"doneKm", numberJson(w.doneKm)},
                         {"donePct", optionalNumber(w.donePct)},
                         {"runs", w.runs},
                         {"longestRunKm", numberJson(w.longestRunKm)},
                         {"mix", toJson(w.mix)}});
  for (const ProgressTest& t : r.tests) tests.push_back(toJson(t));
  for (const ReportRace& race : r.races)
    races.push_back(Json{{"name", race.name},
                         {"date", race.date},
                         {"distanceM", optionalNumber(race.distanceM)},
                         {"resultTimeS", optionalNumber(race.resultTimeS)},
                         {"targetTimeS", optionalNumber(race.targetTimeS)}});
  for (const records::Block& b : r.ahead) ahead.push_back(records::toJson(b));
  return Json{{"athlete", r.athlete},
              {"from", r.from},
              {"to", r.to},
              {"exportedAt", r.exportedAt},
              {"plannedKm", numberJson(r.plannedKm)},
              {"doneKm", numberJson(r.doneKm)},
              {"done", r.done},
              {"weeksPlanned", r.weeksPlanned},
              {"weeksReached", r.weeksReached},
              {"weeks", std::move(weeks)},
              {"tests", std::move(tests)},
              {"races", std::move(races)},
              {"fitness", toJson(r.fitness)},
              {"ahead", std::move(ahead)}};
}

}  // namespace tarvolen::share
