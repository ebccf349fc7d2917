/*
 * Compares one run with its planned session. Planned distance and time come from the session, or
 * from the workout's totals at the paces of `vdot` when there is a workout. With a file, the
 * distance series gives seconds per pace zone to set against the workout's planned zone seconds,
 * and laps are matched to steps. Quality time sums the zones from the first planned quality zone
 * onward. The notes follow in a fixed order: distance, quality, reps, hill.
 */
#include "core/analysis/planned_vs_done/compare_run.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/analysis/load/activity_load.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::planned_vs_done {

namespace {

constexpr std::array<model::Zone, 5> kQualityOrder = {model::Zone::M, model::Zone::H, model::Zone::T, model::Zone::I,
                                                      model::Zone::R};
constexpr double kQualityZoneMinS = 30;
constexpr double kZoneRowMinS = 60;
constexpr double kDistanceTolerance = 0.15;
constexpr double kPlannedQualityMinS = 120;
constexpr double kLessQuality = 0.75;
constexpr double kMoreQuality = 1.5;
constexpr double kEasyDayQualityS = 300;
constexpr double kEasyDayQualityShare = 0.15;

// Thresholds compare figures cleaned of binary noise: 8.5 km of 10 is 15 %
// shorter, not a hair more.
double cleaned(double x) { return numbers::roundToDecimals(x, 9); }

std::string oneDecimal(double x) { return numbers::formatFixed(x, 1); }
// Whole minutes, rounded half up, with a prime mark: 150 s reads "3′".
std::string minutes(double s) { return numbers::formatFixed(numbers::roundHalfUp(s / 60), 0) + "\u2032"; }

// "+5 %", "−14 %", "0 %".
std::string change(double r) {
  // Cleaning before rounding keeps binary noise from pushing a percentage across a .5 boundary;
  // negatives use the minus sign U+2212.
  long pct = static_cast<long>(numbers::roundHalfUp(cleaned(r * 100)));
  if (pct > 0) return "+" + std::to_string(pct) + " %";
  if (pct < 0) return "\u2212" + std::to_string(-pct) + " %";
  return "0 %";
}

bool hasHill(const model::Workout& workout) {
  for (const model::FlatStep& f : model::flattenWorkout(workout))
    if (f.step.zone == model::Zone::Hill) return true;
  return false;
}

// There is no note when the planned km is zero, negative or NaN. 8.4 km of 10 gives r = −0.16,
// which warns "(−16 %)"; 8.5 km gives exactly −0.15 and counts as planned.
std::optional<Note> distanceNote(double doneKm, double plannedKm) {
  if (!(plannedKm > 0)) return std::nullopt;
  double r = cleaned(doneKm / plannedKm - 1);
  if (r < -kDistanceTolerance)
    return Note{NoteKind::Warning, "Shorter than planned: " + oneDecimal(doneKm) + " of " + oneDecimal(plannedKm) +
                                       " km (" + change(r) + ")."};
  if (r > kDistanceTolerance)
    return Note{NoteKind::Info,
                "Longer than planned: " + oneDecimal(doneKm) + " vs " + oneDecimal(plannedKm) + " km (" + change(r) + ")."};
  return Note{NoteKind::Good, "Distance as planned (" + change(r) + ")."};
}

// With at least 2 planned minutes, the done/planned ratio picks the kind. Otherwise the run is an
// easy day, which warns only above the larger of 300 s and 15 % of moving time: 540 s in a 3600 s
// run.
std::optional<Note> qualityNote(double done, double planned, const std::string& label, double movingS) {
  if (planned >= kPlannedQualityMinS) {
    double q = cleaned(done / planned);
    if (q < kLessQuality)
      return Note{NoteKind::Warning,
                  "Less quality than planned: " + minutes(done) + " at " + label + ", " + minutes(planned) + " planned."};
    if (q > kMoreQuality)
      return Note{NoteKind::Info,
                  "More quality than planned: " + minutes(done) + " at " + label + ", " + minutes(planned) + " planned."};
    return Note{NoteKind::Good,
                "Quality as planned: " + minutes(done) + " at " + label + " (" + minutes(planned) + " planned)."};
  }
  if (done > std::fmax(kEasyDayQualityS, kEasyDayQualityShare * movingS))
    return Note{NoteKind::Warning, "An easy day run harder than planned: " + minutes(done) + " at marathon pace or faster."};
  return std::nullopt;
}

std::optional<Note> repNote(const std::vector<StepResult>& steps) {
  int n = 0, on = 0, fast = 0, slow = 0;
  for (const StepResult& s : steps) {
    if (!s.verdict) continue;
    ++n;
    if (*s.verdict == Verdict::On) ++on;
    else if (*s.verdict == Verdict::Fast) ++fast;
    else ++slow;
  }
  if (n == 0) return std::nullopt;
  if (on == n) return Note{NoteKind::Good, "Every rep on target pace (" + std::to_string(on) + " of " + std::to_string(n) + ")."};
  std::string text = std::to_string(on) + " of " + std::to_string(n) + " reps on target";
  if (fast > 0) text += ", " + std::to_string(fast) + " faster";
  if (slow > 0) text += ", " + std::to_string(slow) + " slower";
  text += ".";
  // The note warns when more than half the reps missed: 4 off of 6 warns, and 3 off of 6 is info.
  return Note{2 * (fast + slow) > n ? NoteKind::Warning : NoteKind::Info, std::move(text)};
}

}  // namespace

std::string_view noteKindKey(NoteKind kind) {
  switch (kind) {
    case NoteKind::Good: return "good";
    case NoteKind::Info: return "info";
    case NoteKind::Warning: return "warning";
  }
  return "info";
}

RunComparison compareRun(const model::PlannedSession& session, const load::Activity& activity,
                         const decoding::DecodedActivity* file, double vdot) {
  if (!file) return compareRun(session, activity, std::optional<RunFile>(), vdot);
  // The RunFile spans point into this local series, which lives until the inner call returns; the
  // result holds no reference to it.
  std::vector<decoding::DistancePoint> series = decoding::distanceSeries(file->records);
  return compareRun(session, activity, RunFile{series, file->laps}, vdot);
}

RunComparison compareRun(const model::PlannedSession& session, const load::Activity& activity,
                         std::optional<RunFile> file, double vdot) {
  model::ZonePaces paces = model::zonePaces(vdot);
  const std::optional<model::Workout>& workout = session.workout;
  RunComparison c;

  double plannedKm = session.km;
  double plannedS = static_cast<double>(session.durationS);
  if (workout) {
    model::WorkoutTotals totals = model::workoutTotals(*workout, paces);
    plannedKm = totals.distanceM / 1000;
    plannedS = totals.durationS;
  }
  double doneKm = activity.distanceM / 1000;

  std::optional<PaceZoneSeconds> done;
  if (file) {
    auto boundaries = zoneBoundaries(paces);
    done = paceZoneSeconds(file->series, boundaries);
  }
  std::optional<PaceZoneSeconds> planned;
  if (workout) planned = plannedZoneSeconds(*workout, paces);

  if (planned)
    for (model::Zone z : kQualityOrder)
      if ((*planned)[paceZoneIndex(z)] >= kQualityZoneMinS) {
        c.qualityZone = z;
        break;
      }
  // Without a quality zone, quality is counted from M onward, and the labels name M.
  model::Zone from = c.qualityZone.value_or(model::Zone::M);
  double plannedQuality = 0, doneQuality = 0;
  for (auto z = std::find(kQualityOrder.begin(), kQualityOrder.end(), from); z != kQualityOrder.end(); ++z) {
    if (planned) plannedQuality += (*planned)[paceZoneIndex(*z)];
    if (done) doneQuality += (*done)[paceZoneIndex(*z)];
  }
  std::string label = std::string(zoneRunningName(from)) + " pace or faster";
  c.qualityRowLabel = std::string(model::zoneLabel(from)) + " pace or faster";

  c.planned = {numbers::roundToDecimals(plannedKm, 1), numbers::roundHalfUp(plannedS), static_cast<double>(session.load),
               numbers::roundHalfUp(plannedQuality)};
  c.done = {numbers::roundToDecimals(doneKm, 1), activity.movingTimeS,
            numbers::roundHalfUp(load::activityLoad(activity).load),
            done ? std::optional<double>(doneQuality) : std::nullopt};

  if (done && planned) {
    std::vector<ZoneComparison> zones;
    for (std::size_t i = 0; i < kPaceZones.size(); ++i)
      if ((*planned)[i] >= kZoneRowMinS || (*done)[i] >= kZoneRowMinS)
        zones.push_back({kPaceZones[i], numbers::roundHalfUp((*planned)[i]), numbers::roundHalfUp((*done)[i])});
    c.zones = std::move(zones);
  }
  if (file && workout) c.steps = stepResults(*workout, file->laps, paces);

  c.doneZoneSeconds = done;
  // A workout with any hill step skips the quality note and gets the hill info note last instead.
  bool hill = workout && hasHill(*workout);
  if (std::optional<Note> n = distanceNote(doneKm, plannedKm)) c.notes.push_back(std::move(*n));
  if (done && !hill)
    if (std::optional<Note> n = qualityNote(doneQuality, plannedQuality, label, activity.movingTimeS))
      c.notes.push_back(std::move(*n));
  if (c.steps)
    if (std::optional<Note> n = repNote(*c.steps)) c.notes.push_back(std::move(*n));
  if (hill) c.notes.push_back({NoteKind::Info, "Hill efforts are run by effort: their pace isn't compared."});
  return c;
}

}  // namespace tarvolen::planned_vs_done
