/*
 * Builds a progress file from a ProgressRequest. It first checks that the activities are loaded
 * and that the week count is an allowed choice. It then works out the reported weeks, detects
 * threshold tests and sums each week's counted activities into WeekTotals keyed by the week's
 * first day. Next it walks the running lane's planned weeks to write one ProgressWeek each, and
 * adds tests, races, goals, fitness and the blocks ahead. The detected tests give both each run's
 * LTHR and part of the test list, so detection has to run before either. The finished file becomes
 * text, a proposed file name and a message.
 */
#include "core/share/progress_making.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/heart_rate/zone_time.h"
#include "core/model/block_span.h"
#include "core/model/lane_weeks.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"
#include "core/share/file_name.h"

namespace tarvolen::share {

namespace {

using numbers::roundHalfUp;
using numbers::roundToDecimals;

// Raw sums for one week in metres and seconds. Rounding to km and minutes happens only when the
// ProgressWeek is written, so the rounding of single runs does not build up.
struct WeekTotals {
  int runs = 0;
  double runM = 0;
  double longestM = 0;
  double rideM = 0;
  double easyS = 0, moderateS = 0, hardS = 0, unknownS = 0;
};

// A test reads as "label on date" and a race as "label (date)". A reference result, or any source
// not listed, gives the label alone.
std::string basisOf(const fitness::FitnessPoint& point) {
  switch (point.source) {
    case fitness::FitnessSource::Test:
      return point.label + " on " + point.date;
    case fitness::FitnessSource::Race:
      return point.label + " (" + point.date + ")";
    case fitness::FitnessSource::Reference:
      break;
  }
  return point.label;
}

// An absent key gives empty text, so a missing setting reads the same as an empty one.
std::string settingOr(const fitness::Settings& settings, std::string_view key) {
  auto it = settings.find(key);
  return it == settings.end() ? std::string() : it->second;
}

// Recorded fitness tests come first. A detected effort is added only when no recorded test has its
// date, and every recorded date counts for that check, even one outside the window. Both kinds are
// limited to from through today, compared as ISO date texts.
std::vector<ProgressTest> progressTests(const ProgressRequest& request, const std::string& from,
                                        const std::vector<heart_rate::ThresholdTest>& detected) {
  std::string today = calendar::toIso(request.today);
  std::vector<ProgressTest> tests;
  std::set<std::string> testDates;
  for (const records::FitnessTest& t : request.fitnessTests) {
    testDates.insert(t.date);
    if (t.date < from || t.date > today) continue;
    tests.push_back(ProgressTest{t.date, t.distanceM, t.durationS, t.avgHrLast20,
                                 roundToDecimals(model::vdotOfPerformance(t.distanceM, t.durationS), 1)});
  }
  // A detected effort is stored as 1800 s, with its distance rounded to whole metres. Its VDOT
  // uses the unrounded distance.
  for (const heart_rate::ThresholdTest& t : detected) {
    if (t.date < from || t.date > today || testDates.count(t.date)) continue;
    tests.push_back(ProgressTest{t.date, roundHalfUp(t.distanceM), 1800, static_cast<double>(t.lthr),
                                 roundToDecimals(model::vdotOfPerformance(t.distanceM, 1800), 1)});
  }
  // The sort is stable, so tests sharing a date keep the order in which they were added.
  std::stable_sort(tests.begin(), tests.end(), [](const ProgressTest& a, const ProgressTest& b) { return a.date < b.date; });
  return tests;
}

}  // namespace

std::expected<MadeProgressFile, std::string> makeProgressFile(const ProgressRequest& request) {
  if (!request.activitiesLoaded) return std::unexpected("Your activities are still loading.");
  // Any other week count, including zero or a negative one, is refused.
  static constexpr int kChoices[] = {4, 8, 12, 16, 26};
  if (std::find(std::begin(kChoices), std::end(kChoices), request.weeks) == std::end(kChoices))
    return std::unexpected("weeks must be 4, 8, 12, 16 or 26");

  // The window is the N full weeks before the current one. With weeks 4 and today in the week
  // starting on day M, first is M minus 4 weeks and last is M minus 1 week, so the current,
  // partial week is left out.
  calendar::Day thisWeek = calendar::weekStartOf(request.today);
  calendar::Day first = calendar::addWeeks(thisWeek, -request.weeks);
  calendar::Day last = calendar::addWeeks(thisWeek, -1);
  std::string from = calendar::toIso(first);

  // Detection gets the recorded test dates and the excluded-tests setting. Its result later gives
  // each run's LTHR and the file's tests.
  std::set<std::string, std::less<>> testDates;
  for (const records::FitnessTest& t : request.fitnessTests) testDates.insert(t.date);
  std::vector<heart_rate::ThresholdTest> detected = heart_rate::detectThresholdTests(
      request.activities, request.metrics, testDates,
      heart_rate::readExcludedTests(settingOr(request.settings, "hr_excluded_tests")));

  std::map<calendar::Day, WeekTotals> totals;
  // An activity adds nothing when the load model excludes it, when its date does not parse, or
  // when its week falls outside first through last.
  for (const load::Activity& a : request.activities) {
    if (load::isExcluded(a)) continue;
    std::optional<calendar::Day> day = calendar::parseDate(a.date());
    if (!day) continue;
    calendar::Day week = calendar::weekStartOf(*day);
    if (week < first || week > last) continue;
    // operator[] makes a zeroed total on first use. A ride adds only distance, and any sport other
    // than run stops after this.
    WeekTotals& t = totals[week];
    if (a.sport == load::SportGroup::Ride) t.rideM += a.distanceM;
    if (a.sport != load::SportGroup::Run) continue;
    ++t.runs;
    t.runM += a.distanceM;
    t.longestM = std::max(t.longestM, a.distanceM);
    auto metrics = request.metrics.find(a.id);
    std::optional<int> lthr = heart_rate::lthrOn(detected, a.date());
    // A run's whole moving time counts as unknown when it has no cached metrics, no heart-rate
    // histogram, or no LTHR for its day.
    if (metrics == request.metrics.end() || !metrics->second.hrHist || !lthr) {
      t.unknownS += a.movingTimeS;
      continue;
    }
    // The histogram's zone seconds under that LTHR fold into three bands: easy, moderate and hard.
    heart_rate::BandSeconds bands = heart_rate::bandSeconds(heart_rate::zoneSeconds(*metrics->second.hrHist, *lthr));
    t.easyS += bands[0];
    t.moderateS += bands[1];
    t.hardS += bands[2];
  }

  MadeProgressFile made;
  ProgressFile& file = made.file;
  file.exportedAt = calendar::toIso(request.today);
  file.athlete = request.athlete;
  file.from = from;
  file.to = calendar::toIso(last);
  // The reported weeks are the ones laneWeeks returns for the running lane from first to last. A
  // returned week without activities gets a zeroed total from operator[].
  std::vector<model::LaneWeek> planned = model::laneWeeks(request.plan, model::Lane::Run, first, last);
  for (const model::LaneWeek& lw : planned) {
    const WeekTotals& t = totals[lw.weekStart];
    ProgressWeek w;
    w.weekStart = calendar::toIso(lw.weekStart);
    // When several blocks share the id, the last one in plan order names the week.
    if (lw.blockId)
      for (const model::ModelBlock& b : request.plan.blocks)
        if (b.id == *lw.blockId) w.block = b.name;
    // For example, 12 345 m of running becomes 12.3 done km and a longest run of the same length,
    // and 3 725 s easy becomes 62 minutes.
    w.plannedKm = roundHalfUp(lw.km());
    w.doneKm = roundToDecimals(t.runM / 1000, 1);
    w.runs = t.runs;
    w.longestRunKm = roundToDecimals(t.longestM / 1000, 1);
    w.mix = IntensityMix{roundHalfUp(t.easyS / 60), roundHalfUp(t.moderateS / 60), roundHalfUp(t.hardS / 60),
                         roundHalfUp(t.unknownS / 60)};
    w.rideKm = roundHalfUp(t.rideM / 1000);
    file.weeks.push_back(std::move(w));
  }
  file.tests = progressTests(request, from, detected);

  // Running-lane races dated in the first reported week or later go into the file, future ones
  // included. Every race, of any lane or date, is kept for the fitness estimate.
  std::set<std::string> raceIds;
  std::vector<records::Race> allRaces;
  for (const model::ModelRace& r : request.plan.races) {
    allRaces.push_back(r);
    if (r.lane != "run" || r.date < from) continue;
    file.races.push_back(r);
    raceIds.insert(r.id);
  }
  // Goals that are not race goals are always kept. A race goal is kept only when its race was kept
  // above.
  for (const records::Goal& g : request.plan.goals) {
    const auto* rg = std::get_if<records::RaceGoal>(&g);
    if (!rg || raceIds.count(rg->raceId)) file.goals.push_back(g);
  }

  // The estimate is taken as of the export date, and its unrounded VDOT gives the 5 km time.
  fitness::CurrentFitness current = fitness::currentFitness(
      request.fitnessTests, fitness::referenceResult(request.settings), file.exportedAt, allRaces);
  double vdot = current.point.vdot;
  file.fitness = ProgressFitness{roundToDecimals(vdot, 1), basisOf(current.point),
                                 roundHalfUp(model::raceTime(vdot, 5000)), roundHalfUp(current.marathonS)};

  // Running blocks with at least one week whose end falls in the current week or later count as
  // ahead, so a block ending this week is still listed.
  for (const model::ModelBlock& b : request.plan.blocks)
    if (b.lane == "run" && b.weeks > 0 && calendar::weekStartOf(model::blockEnd(b)) >= thisWeek) file.ahead.push_back(b);

  made.text = progressFileText(file);
  // The name is built from the athlete and today's date, the same way progressFileName builds it.
  made.fileName = proposedFileName(progressTitle(request.athlete, request.today));
  made.message = "Saved your progress for " + std::to_string(request.weeks) + " weeks. Send the file to your coach.";
  return made;
}

}  // namespace tarvolen::share
