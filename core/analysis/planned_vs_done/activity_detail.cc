/*
 * Builds the detail card for one done activity as JSON. A header and summary tiles come from the
 * activity's totals. A planned-versus-done table and a per-step table are added when a session is
 * linked, and a run chart, time per pace zone and km splits or laps when the file was read.
 * activityDetailText writes the card's keys in a fixed order into a JsonText and builds one
 * distance series for all file-based sections. The comparison, computed once, is reused by the
 * steps table and the pace-zone section, and any section without its input is written as null.
 */
#include "core/analysis/planned_vs_done/activity_detail.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/load/activity_load.h"
#include "core/analysis/planned_vs_done/compare_run.h"
#include "core/analysis/planned_vs_done/splits_trace.h"
#include "core/calendar/dates.h"
#include "core/checks/check_text.h"
#include "core/json_text.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::planned_vs_done {

namespace {

// The elapsed-time note appears only when elapsed time exceeds moving time by more than this many
// seconds.
constexpr double kElapsedNoteS = 60;
// A zone row with less done time than this is dropped, unless the plan has time in that zone.
constexpr double kZoneRowMinS = 30;

std::string paceText(double secondsPerKm) { return model::formatPace(secondsPerKm) + "/km"; }
std::string whole(double x) { return numbers::formatFixed(numbers::roundHalfUp(x), 0); }
std::string clock(double s) { return checks::clockTime(s); }

// "+", "−" or "±" before the size of a difference.
std::string signOf(double diff) { return diff > 0 ? "+" : diff < 0 ? "\u2212" : "\u00b1"; }

// Known source keys get display names; any other key is shown as it is.
std::string sourceLabel(const std::string& source) {
  if (source == "garmin") return "Garmin";
  if (source == "strava-export") return "Strava export";
  if (source == "file") return "activity file";
  if (source == "strava") return "Strava";
  return source;
}

Json tile(std::string label, std::string value, Json note = nullptr) {
  return Json{{"label", std::move(label)}, {"value", std::move(value)}, {"note", std::move(note)}};
}

// The date is the first ten characters of startLocal, formatted when they parse and shown raw
// otherwise. The time is characters 11 to 15, and is empty when the text is shorter than 16.
Json head(const load::Activity& a, const model::PlannedSession* session) {
  std::string kicker = "Done \u00b7 " + a.sourceSportType;
  if (a.source) kicker += " \u00b7 " + sourceLabel(*a.source);
  std::optional<calendar::Day> day = calendar::parseStoredDate(a.startLocal.substr(0, 10));
  std::string when = (day ? calendar::formatDate(*day) : a.startLocal.substr(0, 10)) + " at " +
                     (a.startLocal.size() >= 16 ? a.startLocal.substr(11, 5) : "");
  Json planned = session ? Json{{"text", " \u00b7 planned: "}, {"title", session->title}, {"sessionId", session->id}}
                         : Json(nullptr);
  return Json{{"kicker", kicker}, {"title", a.name}, {"when", when}, {"planned", std::move(planned)}};
}

Json tiles(const load::Activity& a) {
  Json out = Json::array();
  if (a.distanceM > 0) out.push_back(tile("Distance", distanceText(a.distanceM)));
  // Example: 3720 s elapsed against 3600 s moving is a gap of 120 s, which is over 60 s, so the
  // tile adds the elapsed clock time.
  Json elapsed = a.elapsedTimeS - a.movingTimeS > kElapsedNoteS ? Json(clock(a.elapsedTimeS) + " elapsed") : Json(nullptr);
  out.push_back(tile("Moving time", clock(a.movingTimeS), std::move(elapsed)));
  // Pace is seconds per km from moving time: 3000 s over 10000 m gives 300 s/km.
  if (a.sport == load::SportGroup::Run && a.distanceM > 0 && a.movingTimeS > 0)
    out.push_back(tile("Average pace", paceText(a.movingTimeS / a.distanceM * 1000)));
  if (a.avgHr)
    out.push_back(tile("Heart rate", whole(*a.avgHr) + " bpm", a.maxHr ? Json("max " + whole(*a.maxHr)) : Json(nullptr)));
  if (a.elevationGainM > 0) out.push_back(tile("Elevation gain", whole(a.elevationGainM) + " m"));
  // The load tile always appears, with loadOriginNote's text as its note and a method key added
  // afterwards.
  Json load = tile("Load", whole(load::activityLoad(a).load), std::string(load::loadOriginNote(a)));
  load["method"] = "activity-load";
  out.push_back(std::move(load));
  return out;
}

Json row(std::string label, std::string planned, std::string done, std::string difference) {
  return Json{{"label", std::move(label)}, {"planned", std::move(planned)}, {"done", std::move(done)},
              {"difference", std::move(difference)}};
}

// The sign comes from the difference rounded to whole seconds, so −0.4 s takes the ± sign. The
// clock is given the absolute value.
std::string clockDifference(double diff) { return signOf(numbers::roundHalfUp(diff)) + clock(std::fabs(diff)); }

Json comparisonTable(const RunComparison& c) {
  Json rows = Json::array();
  // Rounding to one decimal before choosing the sign keeps the sign in line with the printed
  // figure: a gap of 0.04 km shows as ±0.0 km.
  double kmDiff = numbers::roundToDecimals(c.done.km - c.planned.km, 1);
  rows.push_back(row("Distance", numbers::formatFixed(c.planned.km, 1) + " km", numbers::formatFixed(c.done.km, 1) + " km",
                     signOf(kmDiff) + numbers::formatFixed(std::fabs(kmDiff), 1) + " km"));
  rows.push_back(row("Time", clock(c.planned.durationS), clock(c.done.durationS),
                     clockDifference(c.done.durationS - c.planned.durationS)));
  // The quality row needs planned quality time above 0 and a measured done value.
  if (c.planned.qualityS > 0 && c.done.qualityS)
    rows.push_back(row(c.qualityRowLabel, clock(c.planned.qualityS), clock(*c.done.qualityS),
                       clockDifference(*c.done.qualityS - c.planned.qualityS)));
  double loadDiff = c.done.load - c.planned.load;
  rows.push_back(row("Load", whole(c.planned.load), whole(c.done.load),
                     signOf(loadDiff) + whole(std::fabs(loadDiff))));
  Json notes = Json::array();
  for (const Note& n : c.notes) notes.push_back(Json{{"kind", noteKindKey(n.kind)}, {"text", n.text}});
  return Json{{"title", Json{{"text", "Planned vs done"}, {"method", "plan-vs-actual"}}},
              {"columns", Json::array({"", "Planned", "Done", "Difference"})},
              {"rows", std::move(rows)},
              {"notes", std::move(notes)}};
}

std::string stepLabel(const model::WorkoutStep& step) {
  if (step.kind == model::StepKind::Work) return std::string(model::zoneLabel(step.zone));
  return std::string(model::stepKindLabel(step.kind));
}

std::string targetText(const StepResult& r) { return r.target ? model::formatPaceRange(*r.target) + "/km" : "by effort"; }
std::string hrText(const std::optional<double>& hr) { return hr ? whole(*hr) : "\u2013"; }

// One row per item of the workout: a plain step, or a repeat group with one
// chip per work rep.
Json stepsTable(const model::Workout& workout, const std::vector<StepResult>& results) {
  Json rows = Json::array();
  // `results` follows the flattened workout: one entry per plain step and times × steps entries
  // per repeat group, in order. k walks them in step with the items, so results must hold at least
  // that many entries.
  std::size_t k = 0;
  for (const model::WorkoutItem& item : workout.steps) {
    if (const auto* step = std::get_if<model::WorkoutStep>(&item)) {
      const StepResult& r = results[k++];
      std::string done = r.lapPace ? paceText(*r.lapPace) : "\u2013";
      if (r.verdict && *r.verdict != Verdict::On) done += " (" + std::string(verdictKey(*r.verdict)) + ")";
      rows.push_back(Json{{"step", stepLabel(*step)}, {"planned", distanceText(r.plannedM)}, {"target", targetText(r)},
                          {"done", done}, {"chips", nullptr}, {"hr", hrText(r.lapHr)}});
      continue;
    }
    const auto& group = std::get<model::RepeatGroup>(item);
    if (group.times < 1 || group.steps.empty()) continue;  // flattens to no step
    auto firstWork = std::find_if(group.steps.begin(), group.steps.end(),
                                  [](const model::WorkoutStep& s) { return s.kind == model::StepKind::Work; });
    // Without a work step, the group's planned figures and label come from its first step.
    std::size_t workOffset = firstWork == group.steps.end() ? 0 : static_cast<std::size_t>(firstWork - group.steps.begin());
    // The row's planned distance and target are those of the first round's first work step, read
    // before k moves on.
    const StepResult& first = results[k + workOffset];
    Json chips = Json::array();
    int reps = 0, on = 0;
    std::optional<double> lo, hi;
    // Each round walks all of its steps, so k also moves past recoveries. Only work steps make
    // chips and count towards the on-target tally.
    for (int round = 0; round < group.times; ++round) {
      for (std::size_t s = 0; s < group.steps.size(); ++s) {
        const StepResult& r = results[k++];
        if (group.steps[s].kind != model::StepKind::Work) continue;
        ++reps;
        if (r.verdict == Verdict::On) ++on;
        std::string pace = r.lapPace ? model::formatPace(*r.lapPace) : "\u2013";
        // Fast gets an up arrow and Slow a down arrow after the pace; any other verdict gets no
        // mark.
        std::string mark = r.verdict == Verdict::Fast ? " \u2191" : r.verdict == Verdict::Slow ? " \u2193" : "";
        std::string tooltip = "Rep " + std::to_string(reps) + ": " + pace + "/km";
        if (r.verdict && *r.verdict != Verdict::On) tooltip += " (" + std::string(verdictKey(*r.verdict)) + ")";
        chips.push_back(Json{{"text", pace + mark}, {"tooltip", tooltip},
                             {"verdict", r.verdict ? Json(verdictKey(*r.verdict)) : Json(nullptr)}});
        // The HR column spans the lowest to the highest lap heart rate among the work reps, or
        // shows a dash when none had one.
        if (r.lapHr) {
          lo = lo ? std::fmin(*lo, *r.lapHr) : *r.lapHr;
          hi = hi ? std::fmax(*hi, *r.lapHr) : *r.lapHr;
        }
      }
    }
    std::string label = firstWork == group.steps.end() ? "rep" : stepLabel(*firstWork);
    rows.push_back(Json{{"step", std::to_string(group.times) + " \u00d7 " + label},
                        {"planned", distanceText(first.plannedM)},
                        {"target", targetText(first)},
                        {"done", std::to_string(on) + " of " + std::to_string(reps) + " on target"},
                        {"chips", std::move(chips)},
                        {"hr", lo ? whole(*lo) + "\u2013" + whole(*hi) : "\u2013"}});
  }
  return Json{{"title", "Steps and laps"},
              {"columns", Json::array({"Step", "Planned", "Target", "Done", "HR"})},
              {"rows", std::move(rows)}};
}

// The value at index ⌊p × (n − 1)⌋ of the sorted values.
double percentile(const std::vector<double>& sorted, double p) {
  // sorted must not be empty. With 50 values, p = 0.02 gives index ⌊0.98⌋ = 0 and p = 0.5 gives
  // ⌊24.5⌋ = 24.
  return sorted[static_cast<std::size_t>(std::floor(p * static_cast<double>(sorted.size() - 1)))];
}

// The run chart, written into `out` as one JSON value.
void runChart(JsonText& out, const std::vector<TracePoint>& trace) {
  // One pass gathers the paces for the pace scale and the heart-rate range. The range decides both
  // the heart-rate legend and the heart-rate scale.
  std::vector<double> paces;
  std::optional<double> hrLo, hrHi;
  for (const TracePoint& p : trace) {
    if (p.pace) paces.push_back(*p.pace);
    if (p.hr) {
      hrLo = hrLo ? std::fmin(*hrLo, *p.hr) : *p.hr;
      hrHi = hrHi ? std::fmax(*hrHi, *p.hr) : *p.hr;
    }
  }
  Json subtitle = Json::array({Json{{"swatch", "pace"}}, Json{{"text", " pace (higher is faster)"}}});
  if (hrLo) {
    subtitle.push_back(Json{{"text", " \u00b7 "}});
    subtitle.push_back(Json{{"swatch", "hr"}});
    subtitle.push_back(Json{{"text", " heart rate"}});
  }
  subtitle.push_back(Json{{"text", " \u00b7 by distance"}});
  out.beginObject().key("title").text("The run").key("subtitle").value(subtitle);
  out.key("points").beginArray();
  for (const TracePoint& p : trace) {
    out.beginObject().key("km").number(p.km).key("t").number(p.t).key("pace").number(p.pace);
    out.key("hr").number(p.hr);
    out.key("label").text(numbers::formatFixed(p.km, 2) + " km \u00b7 " + clock(p.t));
    out.key("paceText").text(p.pace ? paceText(*p.pace) : "stopped");
    out.key("hrText").text(p.hr ? whole(*p.hr) + " bpm" : "\u2013");
    out.endObject();
  }
  out.endArray();
  out.key("paceScale");
  if (!paces.empty()) {
    std::sort(paces.begin(), paces.end());
    // Paces are in seconds per km. The fast end of the scale lies 10 s below the 2nd percentile
    // and the slow end 10 s above the 98th, so the extremes beyond those percentiles fall outside
    // it.
    out.beginObject().key("fast").number(percentile(paces, 0.02) - 10);
    out.key("slow").number(percentile(paces, 0.98) + 10).endObject();
  } else {
    out.null();
  }
  out.key("hrScale");
  if (hrLo) {
    // The lower bound is the lowest heart rate, capped at 200, less 5. The upper bound is the
    // highest, at least 0, plus 5.
    out.beginObject().key("lo").number(std::fmin(*hrLo, 200) - 5).key("hi").number(std::fmax(*hrHi, 0) + 5).endObject();
  } else {
    out.null();
  }
  out.endObject();
}

Json paceZonesTable(const PaceZoneSeconds& done, const std::optional<PaceZoneSeconds>& planned, double vdot) {
  double total = 0;
  for (double s : done) total += s;
  // Written as !(total > 0), so a NaN total also gives null.
  if (!(total > 0)) return nullptr;
  Json rows = Json::array();
  for (std::size_t i = 0; i < kPaceZones.size(); ++i) {
    // Without a planned column, every zone's planned time is 0, so only done time can keep a row.
    double p = planned ? (*planned)[i] : 0;
    if (done[i] < kZoneRowMinS && !(p > 0)) continue;
    Json r{{"zone", model::zoneKey(kPaceZones[i])}, {"label", model::zoneLabel(kPaceZones[i])}};
    r["planned"] = planned ? Json(clock(p)) : Json(nullptr);
    r["done"] = clock(done[i]);
    // The share is the zone's done time over all done time, in whole percent: 900 s of 3600 s
    // gives 25 %.
    r["share"] = numbers::formatFixed(numbers::roundHalfUp(done[i] / total * 100), 0) + " %";
    rows.push_back(std::move(r));
  }
  Json columns = planned ? Json::array({"Zone", "Planned", "Done", "Share"}) : Json::array({"Zone", "Done", "Share"});
  return Json{{"title", "Time per pace zone"},
              {"columns", std::move(columns)},
              {"rows", std::move(rows)},
              {"note", "Pace zones from VDOT " + numbers::formatFixed(vdot, 1) +
                           ", split halfway between neighbouring zones; stops and walking left out."}};
}

Json splitsAndLaps(const std::vector<Split>& splits, const std::vector<decoding::ActivityLap>& laps) {
  // Each list is shown only when it has two or more entries; with neither list shown, the section
  // is null.
  bool withSplits = splits.size() > 1, withLaps = laps.size() > 1;
  if (!withSplits && !withLaps) return nullptr;
  Json splitRows(nullptr), lapRows(nullptr);
  if (withSplits) {
    splitRows = Json::array();
    for (const Split& s : splits)
      splitRows.push_back(Json{{"km", s.index},
                               {"distance", distanceText(s.distanceM)},
                               {"time", clock(s.timeS)},
                               {"pace", s.paceSPerKm ? paceText(*s.paceSPerKm) : "\u2013"},
                               {"hr", hrText(s.avgHr)},
                               {"climb", whole(s.elevGainM) + " m"}});
  }
  if (withLaps) {
    lapRows = Json::array();
    for (std::size_t i = 0; i < laps.size(); ++i) {
      const decoding::ActivityLap& l = laps[i];
      // Lap pace needs both timer time and distance above 0; otherwise it shows a dash.
      bool paced = l.timerS > 0 && l.distanceM > 0;
      lapRows.push_back(Json{{"lap", i + 1},
                             {"distance", distanceText(l.distanceM)},
                             {"time", clock(l.timerS)},
                             {"pace", paced ? paceText(l.timerS / l.distanceM * 1000) : "\u2013"},
                             {"hr", hrText(l.avgHr)}});
    }
  }
  // The title names splits whenever they are shown. The switch between both views appears only
  // when both lists are shown.
  return Json{{"title", withSplits ? "Km splits" : "Laps"},
              {"switch", withSplits && withLaps ? Json::array({"Km splits", "Laps"}) : Json(nullptr)},
              {"splitColumns", Json::array({"Km", "Distance", "Time", "Pace", "HR", "Climb"})},
              {"splits", std::move(splitRows)},
              {"lapColumns", Json::array({"Lap", "Distance", "Time", "Pace", "HR"})},
              {"laps", std::move(lapRows)}};
}

}  // namespace

std::string distanceText(double metres) {
  if (metres >= 1000) return numbers::formatFixed(metres / 1000, 1) + " km";
  // Below 1000 m, the metres go through roundToStep with a step of 10 and are shown whole. From
  // 1000 m up, the distance is shown in km with one decimal.
  return numbers::formatFixed(numbers::roundToStep(metres, 10), 0) + " m";
}

std::string activityDetailText(const ActivityDetailInput& in) {
  // in.activity must not be null. The session, file, series and fileError may each be absent.
  const load::Activity& a = *in.activity;
  JsonText card;
  card.beginObject();
  card.key("head").value(head(a, in.session));
  card.key("tiles").value(tiles(a));

  // ownSeries is declared before the span so that the data it holds outlives every use of
  // `series`. It is filled only when a file is given without a ready series.
  std::vector<decoding::DistancePoint> ownSeries;
  std::span<const decoding::DistancePoint> series;
  if (in.file) {
    if (!in.series) ownSeries = decoding::distanceSeries(in.file->records);
    series = in.series ? std::span<const decoding::DistancePoint>(*in.series) : ownSeries;
  }
  // Without a file, series stays empty and runFile stays empty, so compareRun gets no file data.
  std::optional<RunFile> runFile;
  if (in.file) runFile = RunFile{series, in.file->laps};

  std::optional<RunComparison> comparison;
  if (in.session) comparison = compareRun(*in.session, a, runFile, in.vdot);
  card.key("comparison").value(comparison ? comparisonTable(*comparison) : Json(nullptr));
  const model::Workout* workout = in.session && in.session->workout ? &*in.session->workout : nullptr;
  // The steps table needs step results in the comparison and a workout on the session.
  card.key("steps").value(comparison && comparison->steps && workout ? stepsTable(*workout, *comparison->steps)
                                                                     : Json(nullptr));
  // The laps message appears when there is a workout and more than one lap, but the comparison
  // produced no step results.
  bool lapsMisfit = workout && in.file && in.file->laps.size() > 1 && !(comparison && comparison->steps);
  card.key("lapsMessage");
  if (lapsMisfit)
    card.text("The laps don't line up with the planned steps (e.g. auto-laps every km), so steps are compared "
              "through time per pace zone below.");
  else
    card.null();
  card.key("fileMessage");
  // A read error takes precedence over the missing-file note; a file that was read gets null.
  if (in.fileError)
    card.text("The activity file couldn't be read (" + *in.fileError + ").");
  else if (!in.hasFile)
    card.text(
        "No activity file for this one: only its totals are known (Garmin files are fetched for the last 24 months of "
        "runs and rides).");
  else
    card.null();

  std::vector<TracePoint> trace;
  if (in.file) trace = runTrace(series);
  card.key("chart");
  // A chart needs at least two trace points; with fewer, it is null.
  if (trace.size() >= 2)
    runChart(card, trace);
  else
    card.null();
  card.key("paceZones");
  // Pace zones are written only for runs whose file was read.
  if (in.file && a.sport == load::SportGroup::Run) {
    model::ZonePaces paces = model::zonePaces(in.vdot);
    // The planned column comes with a comparison; a session without a
    // workout plans no time in any zone.
    std::optional<PaceZoneSeconds> planned;
    if (in.session) planned = workout ? plannedZoneSeconds(*workout, paces) : PaceZoneSeconds{};
    // The comparison, when there is one, has counted the same seconds.
    PaceZoneSeconds done = comparison && comparison->doneZoneSeconds
                               ? *comparison->doneZoneSeconds
                               : paceZoneSeconds(series, zoneBoundaries(paces));
    card.value(paceZonesTable(done, planned, in.vdot));
  } else {
    card.null();
  }
  // The splits come from the same series as the chart and the pace zones.
  card.key("splits").value(in.file ? splitsAndLaps(kmSplits(series), in.file->laps) : Json(nullptr));
  card.endObject();
  return card.take();
}

// A parse failure yields a discarded value instead of throwing.
Json activityDetail(const ActivityDetailInput& in) { return Json::parse(activityDetailText(in), nullptr, false); }

}  // namespace tarvolen::planned_vs_done
