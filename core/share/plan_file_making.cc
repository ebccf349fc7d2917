/*
 * Builds a plan file in one of two ways and hands it to finish, which adds its text, proposed file
 * name and saved message. planFileFromPlan cuts the sender's own blocks to a span of weeks and
 * takes the races in or just after it, along with their race goals. planFileFromLibrary checks an
 * athlete's race request, settles the plan length and peak, has the library build the blocks, and
 * adds the race plus a goal when a target time is given. parseTargetTime turns that target into
 * seconds, which feed both the suggested peak and the goal.
 */
#include "core/share/plan_file_making.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/model/block_span.h"
#include "core/model/library/build_plan.h"
#include "core/model/library/suggest_peak.h"
#include "core/share/block_cut.h"
#include "core/share/file_name.h"
#include "core/share/new_ids.h"

namespace tarvolen::share {

namespace {

// Spaces, tabs, CR and LF are stripped from both ends; empty or all-blank text gives "".
std::string trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

// Only "race" takes a plural ending: 3 blocks and 1 race give "…: 3 blocks, 1 race. …", and 1
// block still reads "1 blocks".
MadePlanFile finish(PlanFile file) {
  MadePlanFile made;
  std::size_t races = file.races.size();
  made.message = "Saved \u201c" + file.title + "\u201d: " + std::to_string(file.blocks.size()) + " blocks, " +
                 std::to_string(races) + " race" + (races == 1 ? "" : "s") + ". Send the file to your athlete.";
  made.fileName = proposedFileName(file.title);
  // The text is written before the file is moved into the result.
  made.text = planFileText(file);
  made.file = std::move(file);
  return made;
}

}  // namespace

std::expected<MadePlanFile, std::string> planFileFromPlan(const model::ModelPlan& plan, const SliceRequest& request) {
  calendar::Day first = calendar::weekStartOf(request.firstWeek);
  calendar::Day last = calendar::weekStartOf(request.lastWeek);
  PlanFile file;
  file.exportedAt = calendar::toIso(request.today);
  file.from = trimmed(request.from);
  file.title = trimmed(request.title);
  if (file.title.empty()) file.title = "My plan";
  file.startWeek = calendar::toIso(first);
  file.endWeek = calendar::toIso(last);
  // Blocks with no week between first and last are left out, because cutBlock then gives nothing.
  for (const model::ModelBlock& b : plan.blocks)
    if (std::optional<model::ModelBlock> cut = cutBlock(b, first, last)) file.blocks.push_back(std::move(*cut));
  if (file.blocks.empty()) return std::unexpected("Nothing to send: no blocks in those weeks.");
  // Races are taken through the Monday after the last week, inclusive: with last week Monday M, a
  // race on M plus 7 days comes along but one on M plus 8 does not. Races without a day are never
  // taken.
  calendar::Day raceLimit = calendar::addWeeks(last, 1);
  std::set<std::string> raceIds;
  for (const model::ModelRace& r : plan.races) {
    if (!r.day || *r.day < first || *r.day > raceLimit) continue;
    file.races.push_back(r);
    raceIds.insert(r.id);
  }
  for (const records::Goal& g : plan.goals)
    if (const auto* rg = std::get_if<records::RaceGoal>(&g); rg && raceIds.count(rg->raceId)) file.goals.push_back(g);
  return finish(std::move(file));
}

// "1:55:00" gives groups 1, 55, 0 and ((1·60)+55)·60+0 = 6900 seconds; "25:30" gives 1530. Empty
// text, an empty group such as "1::00", or any character other than a digit or ':' gives nothing.
std::optional<double> parseTargetTime(std::string_view text) {
  std::vector<double> groups;
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    double value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + (text[i] - '0');
      ++i;
    }
    if (i == start) return std::nullopt;
    groups.push_back(value);
    if (i == text.size()) break;
    if (text[i] != ':') return std::nullopt;
    ++i;
  }
  // A lone number such as "55" is refused, as are four or more groups. Only the first group may
  // reach 60 or more, so "90:00" reads as 5400.
  if (groups.size() < 2 || groups.size() > 3) return std::nullopt;
  double seconds = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0 && groups[g] >= 60) return std::nullopt;
    seconds = seconds * 60 + groups[g];
  }
  return seconds;
}

std::expected<MadePlanFile, std::string> planFileFromLibrary(const LibraryRequest& request) {
  std::string raceName = trimmed(request.raceName);
  if (raceName.empty() || !request.raceDate) return std::unexpected("Give the athlete's race a name and a date.");
  calendar::Day raceMonday = calendar::weekStartOf(*request.raceDate);
  // The race's own week is counted, hence one more than weeksBetween. With away = 8, the reply is
  // "The race is 8 weeks away: a plan needs at least 10."
  int away = calendar::weeksBetween(request.today, *request.raceDate) + 1;
  if (away < kMinShareWeeks)
    return std::unexpected("The race is " + std::to_string(away) + " weeks away: a plan needs at least " +
                           std::to_string(kMinShareWeeks) + ".");
  std::string target = trimmed(request.targetTime);
  std::optional<double> targetS;
  if (!target.empty()) {
    targetS = parseTargetTime(target);
    if (!targetS) return std::unexpected("Target time must look like 1:55:00 or 3:59:00.");
  }
  // A typed length is rounded, then clamped to 10..24, then capped at the weeks away; missing or
  // non-finite means 16. For example, typed 30 with the race 12 weeks away gives 12, and typed 9.6
  // gives 10. Since away is at least 10 here, weeks is never below 10.
  double typedWeeks = request.weeks && std::isfinite(*request.weeks) ? std::round(*request.weeks) : 16;
  int weeks = std::min(away, static_cast<int>(std::clamp(typedWeeks, 10.0, 24.0)));

  model::library::BuildRequest build;
  build.distance = request.distance;
  build.weeks = weeks;
  build.peakKm = request.peakKm && *request.peakKm > 0
                     ? *request.peakKm
                     : model::library::suggestPeak(request.distance, request.currentKm, targetS).km;
  build.raceDate = *request.raceDate;
  build.currentKm = request.currentKm;
  build.nowMs = request.nowMs;
  std::optional<model::library::BuiltPlan> built = model::library::buildPlan(build);

  const model::DistanceClassInfo& info = model::distanceClassInfo(request.distance);
  PlanFile file;
  file.exportedAt = calendar::toIso(request.today);
  file.from = trimmed(request.from);
  file.title = std::string(info.titleName) + " plan for " + raceName;
  // When buildPlan gives nothing, the file carries the race without blocks.
  if (built) file.blocks = built->blocks;

  // These ids only need to be distinct within the file, because acceptPlanFile draws new ids for
  // everything it takes in.
  NewIds ids(request.nowMs, request.random);
  model::ModelRace race;
  race.id = ids.next("r");
  race.name = raceName;
  race.date = calendar::toIso(*request.raceDate);
  race.day = *request.raceDate;
  race.lane = "run";
  race.distanceM = info.nominalM;
  race.priority = "A";
  file.races.push_back(race);
  // The label keeps the target as typed (after trimming), e.g. "1:55:00 at Spring Half", with 6900
  // seconds.
  if (targetS) file.goals.push_back(records::RaceGoal{ids.next("g"), target + " at " + raceName, race.id, *targetS});

  // The span reaches from the earliest of the race Monday and the block starts to the latest of
  // the race Monday and the blocks' last weeks.
  calendar::Day start = raceMonday;
  for (const model::ModelBlock& b : file.blocks) start = std::min(start, b.start);
  calendar::Day end = std::max(start, raceMonday);
  for (const model::ModelBlock& b : file.blocks) end = std::max(end, calendar::weekStartOf(model::blockEnd(b)));
  file.startWeek = calendar::toIso(start);
  file.endWeek = calendar::toIso(end);
  file.endWeekLast = true;
  return finish(std::move(file));
}

}  // namespace tarvolen::share
