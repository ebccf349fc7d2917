/*
 * Builds the session a user adds from the "+ Add" menu. newAddedSession looks the requested type
 * up both in the menu and among session kinds. Gym and ride get fixed sessions. Run kinds go
 * through addedRun, which asks the week model for the date's run block, builds the session with
 * options from it, and measures the workout at the context's paces. Every branch ends with the
 * week model computing the load.
 */
#include "core/model/edits/added_session.h"

#include "core/model/vocabulary/block_kinds.h"
#include "core/model/weeks/gym_and_ride.h"
#include "core/numbers/rounding.h"

namespace tarvolen::edits {

namespace {

using model::PlannedSession;

// Linear search of the menu; nullptr when the type is not on it.
const AddKind* findKind(std::string_view type) {
  for (const AddKind& k : addKinds())
    if (k.type == type) return &k;
  return nullptr;
}

// The options `buildSession` gets for a run added to this week.
std::expected<model::SessionOptions, std::string> runOptions(calendar::Day date, double km,
                                                             const WeekModel& weekModel) {
  auto week = weekModel.runBlockWeek(date);
  // A week-model error, such as an unreadable plan, stops the add. A date with no run block is not
  // an error: it arrives as an empty optional and keeps the defaults set below.
  if (!week) return std::unexpected(week.error());
  model::SessionOptions options;
  options.dayKm = km;
  options.progress = 0.5;
  options.cutback = false;
  options.blockKind = model::BlockKind::Base;
  options.weekIndex = 0;
  if (*week) {
    const model::ModelBlock& block = (*week)->block;
    // Progress runs from 0 in the block's first week to 1 in its last. For example, week index 2
    // of a 5-week block gives 2 / 4 = 0.5. A one-week block keeps 0.5 and avoids dividing by zero.
    if (block.weeks > 1) options.progress = (*week)->weekIndex / (static_cast<double>(block.weeks) - 1);
    options.cutback = (*week)->lighter;
    options.weekIndex = (*week)->weekIndex;
    options.blockKind = model::parseBlockKind(block.kind);
  }
  return options;
}

// A run of this kind built for the week, measured at the context's paces.
std::expected<PlannedSession, std::string> addedRun(PlannedSession s, calendar::Day date, double km,
                                                   const WeekModel& weekModel) {
  auto options = runOptions(date, km, weekModel);
  if (!options) return std::unexpected(options.error());
  auto built = weekModel.buildSession(s.type, *options);
  if (!built) return std::unexpected(built.error());
  auto totals = weekModel.workoutTotals(built->workout);
  if (!totals) return std::unexpected(totals.error());
  s.title = built->title;
  // The session's km comes from the built workout, not from the menu's km: a workout of 10 340 m
  // gives 10.3 km.
  s.km = numbers::roundToStep(totals->distanceM / 1000.0, 0.1);
  s.durationS = static_cast<std::int64_t>(numbers::roundHalfUp(totals->durationS));
  s.workout = std::move(built->workout);
  s.note = std::move(built->note);
  return s;
}

}  // namespace

const std::vector<AddKind>& addKinds() {
  static const std::vector<AddKind> kinds = {
      {"easy", "Easy run", 10},
      {"recovery", "Recovery run", 6},
      {"strides", "Easy + strides", 8},
      {"long", "Long run", 20},
      {"intervals", "Intervals", 12},
      {"threshold", "Threshold", 13},
      {"marathonPace", "Marathon pace", 16},
      {"repetitions", "Repetitions", 11},
      {"hills", "Hill repeats", 11},
      {"hillSprints", "Easy + hill sprints", 9},
      {"fartlek", "Fartlek", 11},
      {"progression", "Progression run", 14},
      {"test", "Fitness test", 0},
      {"gym", "Gym", 0},
      {"ride", "Ride", 50},
  };
  return kinds;
}

std::expected<PlannedSession, std::string> newAddedSession(const AddRequest& request, const WeekModel& weekModel) {
  const AddKind* kind = findKind(request.type);
  std::optional<model::SessionKind> type = model::parseSessionKind(request.type);
  // Both lookups must succeed. A type that is on the menu but is not a session kind, or the
  // reverse, is refused with the same message.
  if (kind == nullptr || !type) return std::unexpected("cannot add a session of kind '" + request.type + "'");

  PlannedSession s;
  s.id = request.id;
  s.date = calendar::toIso(request.date);
  s.plannedDate = s.date;
  s.type = *type;
  s.added = true;
  if (*type == model::SessionKind::Gym || *type == model::SessionKind::Ride) {
    bool gym = *type == model::SessionKind::Gym;
    // Only the ride uses the menu's km (50 by default); the gym session does not.
    model::FixedSession fixed = gym ? model::gymSession() : model::rideSession(kind->km);
    s.sport = gym ? model::Sport::Gym : model::Sport::Ride;
    s.title = fixed.title;
    s.km = fixed.km;
    s.durationS = fixed.durationS;
  } else {
    // s is moved into addedRun and replaced by its result, so it must not be read until the
    // assignment below.
    auto run = addedRun(std::move(s), request.date, kind->km, weekModel);
    if (!run) return std::unexpected(run.error());
    s = std::move(*run);
  }
  // The load is computed last because it depends on the final km, duration and workout, whichever
  // branch set them.
  auto load = weekModel.sessionLoad(s);
  if (!load) return std::unexpected(load.error());
  s.load = *load;
  return s;
}

}  // namespace tarvolen::edits
