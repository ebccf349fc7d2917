/*
 * Builds the summary tiles at the top of the week page from TileInputs, in a fixed order. The week
 * tile describes the run block, the test week and the race. The running, cycling, time and load
 * tiles are summed over the week's sessions. The paces tile comes from the VDOT. `facts` must be
 * non-null, since weekTile dereferences it.
 */
#include "core/workspace/week_page/week_tiles.h"

#include <string>
#include <vector>

#include "core/json.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"

namespace tarvolen::week_page {

namespace {

// Rounded half up and written shortest, so 42.5 km shows as 43.
std::string wholeText(double x) { return numbers::formatShortest(numbers::roundHalfUp(x)); }

Json weekTile(const TileInputs& in) {
  const WeekFacts& f = *in.facts;
  std::vector<std::string> parts;
  if (f.block) {
    // The block index counts from 0, so index 2 of an 8-week block reads "week 3/8".
    parts.push_back("week " + std::to_string(f.block->index + 1) + "/" + std::to_string(f.block->weeks) + " \u00b7 plan " +
                    wholeText(f.block->planKm) + " km");
    if (f.block->cutback) parts.push_back("cutback");
  }
  if (in.testWeek) parts.push_back("fitness test");
  if (f.raceThisWeek) parts.push_back("race: " + f.raceThisWeek->name);
  std::string note;
  // " · " goes only between parts; no parts gives an empty note.
  for (const std::string& p : parts) note += (note.empty() ? "" : " \u00b7 ") + p;
  Json tile{{"id", "week"},
            {"label", "Week of " + calendar::formatDate(f.weekStart)},
            {"value", f.block ? f.block->name + " \u2197" : std::string("No running block")},
            {"note", note}};
  // blockId and tooltip are added only when a run block covers the week.
  if (f.block) {
    tile["blockId"] = f.block->id;
    tile["tooltip"] = "Open this block in Macro plan";
  }
  return tile;
}

Json simpleTile(const char* id, const char* label, std::string value, std::string note) {
  return Json{{"id", id}, {"label", label}, {"value", std::move(value)}, {"note", std::move(note)}};
}

Json pacesTile(const TileInputs& in) {
  model::ZonePaces paces = model::zonePaces(in.vdot);
  Json rows = Json::array();
  // Four zones in a fixed order: E, M, T, I.
  for (model::Zone z : {model::Zone::E, model::Zone::M, model::Zone::T, model::Zone::I}) {
    rows.push_back(Json{{"zone", model::zoneKey(z)}, {"range", model::formatPaceRange(paces.of(z))}});
  }
  // The note stays empty when there is no fitness source.
  std::string note = in.fitness ? "from your " + in.fitness->label : "";
  return Json{{"id", "paces"},
              {"label", "Paces (VDOT " + numbers::formatFixed(in.vdot, 1) + ")"},
              {"value", nullptr},
              {"note", std::move(note)},
              {"paces", std::move(rows)}};
}

}  // namespace

Json tilesJson(const TileInputs& in) {
  // Every session adds to time and load; only run and ride sessions add km, to their own tile.
  double runKm = 0, rideKm = 0, seconds = 0, load = 0;
  for (const model::PlannedSession& s : in.sessions) {
    if (s.sport == model::Sport::Run) runKm += s.km;
    if (s.sport == model::Sport::Ride) rideKm += s.km;
    seconds += static_cast<double>(s.durationS);
    load += static_cast<double>(s.load);
  }
  Json tiles = Json::array();
  tiles.push_back(weekTile(in));
  tiles.push_back(simpleTile("running", "Running", wholeText(runKm) + " km", ""));
  tiles.push_back(simpleTile("cycling", "Cycling", wholeText(rideKm) + " km", ""));
  // Seconds to hours at one decimal; for example, 5400 s shows "1.5 h".
  tiles.push_back(simpleTile("time", "Time", numbers::formatFixed(seconds / 3600, 1) + " h", ""));
  tiles.push_back(simpleTile("load", "Planned load", wholeText(load), "same scale as Relative Effort"));
  tiles.push_back(pacesTile(in));
  return tiles;
}

}  // namespace tarvolen::week_page
