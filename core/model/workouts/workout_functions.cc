/*
 * Registers the workout calls in a FunctionTable, each a function from a JSON argument object to a
 * CallResult. Every call reads its arguments with arg:: helpers in a fixed order and returns the
 * first error unchanged, so the order of reads decides which message a caller sees. unary and
 * onWorkout build the two common shapes: one number passed into a formula, or a workout plus VDOT
 * paces passed into a function that makes JSON. Results go back as numbers, strings, arrays or
 * objects, with JSON null where no value applies.
 */
#include "core/model/workouts/workout_functions.h"

#include "core/args/model_args.h"
#include "core/model/workout.h"
#include "core/model/workout_json.h"
#include "core/model/workouts/build_session.h"
#include "core/model/workouts/edited_titles.h"
#include "core/model/workouts/formats.h"
#include "core/model/workouts/quality_caps.h"
#include "core/model/workouts/quality_summary.h"
#include "core/model/workouts/session_options_json.h"
#include "core/model/workouts/vdot.h"
#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::model;

Json paceJson(const PaceRange& range) {
  // Pace ranges carry fast, slow, their middle and the formatted text; the timeline's pace below
  // carries only fast and slow.
  return Json{{"fast", range.fast}, {"slow", range.slow}, {"middle", range.middle()}, {"text", formatPaceRange(range)}};
}

Json totalsJson(const WorkoutTotals& t) { return Json{{"distanceM", t.distanceM}, {"durationS", t.durationS}}; }

// f(number under `key`) for the one-argument formulas.
template <class F>
CoreFunction unary(const char* key, F f) {
  // The key pointer is captured, not copied as text; every registration passes a string literal.
  return [key, f](const Json& args) -> CallResult {
    auto x = arg::number(args, key);
    if (!x) return std::unexpected(x.error());
    return Json(f(*x));
  };
}

CallResult vdotOfPerformanceFn(const Json& args) {
  // The distance is read first, so when both arguments are bad the error names distanceM.
  auto d = arg::positive(args, "distanceM");
  if (!d) return std::unexpected(d.error());
  auto s = arg::positive(args, "seconds");
  if (!s) return std::unexpected(s.error());
  return Json(vdotOfPerformance(*d, *s));
}

CallResult raceTimeFn(const Json& args) {
  auto v = arg::positive(args, "vdot");
  if (!v) return std::unexpected(v.error());
  auto d = arg::positive(args, "distanceM");
  if (!d) return std::unexpected(d.error());
  return Json(raceTime(*v, *d));
}

CallResult distanceForTimeFn(const Json& args) {
  auto v = arg::positive(args, "vdot");
  if (!v) return std::unexpected(v.error());
  auto s = arg::positive(args, "seconds");
  if (!s) return std::unexpected(s.error());
  return Json(distanceForTime(*v, *s));
}

CallResult isUsableVdotFn(const Json& args) {
  auto it = args.find("vdot");
  // This call never returns an error: an absent or non-numeric vdot gives false, as does one
  // outside the usable range.
  return Json(it != args.end() && it->is_number() && isUsableVdot(it->get<double>()));
}

CallResult zonePacesFn(const Json& args) {
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  Json out = Json::object();
  for (Zone z : kAllZones) out[std::string(zoneKey(z))] = paceJson(paces->of(z));
  return out;
}

CallResult zonePaceRangeFn(const Json& args) {
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  auto zone = arg::zone(args, "zone");
  if (!zone) return std::unexpected(zone.error());
  return paceJson(paces->of(*zone));
}

CallResult formatPaceFn(const Json& args) {
  auto s = arg::number(args, "secondsPerKm");
  if (!s) return std::unexpected(s.error());
  return Json(formatPace(*s));
}

CallResult flattenWorkoutFn(const Json& args) {
  auto w = arg::workout(args, "workout");
  if (!w) return std::unexpected(w.error());
  Json out = Json::array();
  for (const FlatStep& f : flattenWorkout(*w)) {
    Json j = toJson(f.step);
    // round is written only for steps from a repeat group (of > 0), for example {"n": 2, "of": 5}.
    if (f.of > 0) j["round"] = Json{{"n", f.round}, {"of", f.of}};
    out.push_back(std::move(j));
  }
  return out;
}

// Functions of a workout at a VDOT's paces.
template <class F>
CoreFunction onWorkout(F f) {
  return [f](const Json& args) -> CallResult {
    // The workout is read before the paces, so a bad workout is the error reported even when vdot
    // is also bad.
    auto w = arg::workout(args, "workout");
    if (!w) return std::unexpected(w.error());
    auto paces = arg::paces(args);
    if (!paces) return std::unexpected(paces.error());
    return f(*w, *paces);
  };
}

CallResult timelineJson(const Workout& w, const ZonePaces& paces) {
  Json out = Json::array();
  for (const TimelineStep& t : stepTimeline(w, paces)) {
    Json j = Json::object();
    j["index"] = t.index;
    j["kind"] = stepKindKey(t.kind);
    j["zone"] = zoneKey(t.zone);
    j["startS"] = t.startS;
    j["durationS"] = t.durationS;
    j["startM"] = t.startM;
    j["distanceM"] = t.distanceM;
    j["pace"] = Json{{"fast", t.pace.fast}, {"slow", t.pace.slow}};
    if (t.of > 0) j["round"] = Json{{"n", t.round}, {"of", t.of}};
    out.push_back(std::move(j));
  }
  return out;
}

CallResult groupMinutesJson(const Workout& w, const ZonePaces& paces) {
  auto minutes = zoneGroupMinutes(w, paces);
  Json out = Json::object();
  for (ZoneGroup g : {ZoneGroup::Speed, ZoneGroup::Threshold, ZoneGroup::Marathon, ZoneGroup::Endurance})
    out[std::string(zoneGroupKey(g))] = minutes[static_cast<int>(g)];
  return out;
}

CallResult qualityCapKmFn(const Json& args) {
  auto zone = arg::zone(args, "zone");
  if (!zone) return std::unexpected(zone.error());
  auto weekKm = arg::number(args, "weekKm");
  if (!weekKm) return std::unexpected(weekKm.error());
  std::optional<ZonePaces> paces;
  // An absent or null vdot means no paces and a null pointer below. A vdot that is present but not
  // positive is an error, not ignored.
  if (args.contains("vdot") && !args["vdot"].is_null()) {
    auto p = arg::paces(args);
    if (!p) return std::unexpected(p.error());
    paces = *p;
  }
  // The pointer refers to the local optional, which lives for the whole call.
  auto cap = qualityCapKm(*zone, *weekKm, paces ? &*paces : nullptr);
  // An empty cap becomes JSON null.
  return cap ? Json(*cap) : Json(nullptr);
}

CallResult buildSessionFn(const Json& args) {
  auto type = arg::text(args, "type");
  // type is read as text and parsed here, so an unknown kind can be reported through
  // notARunSessionError with the text itself.
  if (!type) return std::unexpected(type.error());
  auto kind = parseSessionKind(*type);
  if (!kind) return std::unexpected(notARunSessionError(*type));
  auto options = arg::record(args, "options", sessionOptionsFromJson);
  if (!options) return std::unexpected(options.error());
  // Errors from buildSession pass back unchanged; a success becomes the title, the workout JSON
  // and, when present, the note.
  auto built = buildSession(*kind, *options);
  if (!built) return std::unexpected(built.error());
  Json out = Json::object();
  out["title"] = built->title;
  out["workout"] = toJson(built->workout);
  if (built->note) out["note"] = *built->note;
  return out;
}

CallResult editedWorkoutTitleFn(const Json& args) {
  auto kind = arg::sessionKind(args, "type");
  if (!kind) return std::unexpected(kind.error());
  auto w = arg::workout(args, "workout");
  if (!w) return std::unexpected(w.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return Json(editedWorkoutTitle(*kind, *w, *paces));
}

CallResult workoutStepTextFn(const Json& args) {
  auto step = arg::record(args, "step", [](const Json& j) { return workoutStepFromJson(j); });
  if (!step) return std::unexpected(step.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return Json(workoutStepText(*step, *paces));
}

CallResult sessionFormatsFn(const Json& args) {
  auto kind = arg::sessionKind(args, "type");
  if (!kind) return std::unexpected(kind.error());
  SessionOptions o;
  // An absent band leaves o.band empty, and a present one is clamped to 100. band is the only
  // option that feeds effectiveLevel.
  auto band = arg::optionalIndex(args, "band");
  if (!band) return std::unexpected(band.error());
  if (*band) o.band = static_cast<int>(std::min<std::uint32_t>(**band, 100));
  DistanceClass distance = DistanceClass::Marathon;
  // A null value here keeps the Marathon default; any other value must parse as a distance.
  if (!arg::valueOf(args, "distance").is_null()) {
    auto d = arg::distance(args, "distance");
    if (!d) return std::unexpected(d.error());
    distance = *d;
  }
  // Only the five kinds below have a format family; every other kind leaves it empty.
  std::optional<FormatFamily> family;
  switch (*kind) {
    case SessionKind::Threshold:
      family = FormatFamily::Threshold;
      break;
    case SessionKind::Intervals:
      family = FormatFamily::Intervals;
      break;
    case SessionKind::Repetitions:
      family = FormatFamily::Repetitions;
      break;
    case SessionKind::Hills:
      family = FormatFamily::Hills;
      break;
    case SessionKind::Fartlek:
      family = FormatFamily::Fartlek;
      break;
    default:
      break;
  }
  Json out = Json::array();
  // Without a family the result is an empty array, not an error.
  if (family)
    for (const Format* f : allowedFormats(*family, effectiveLevel(o), distance)) out.push_back(std::string(f->id));
  return out;
}

// The arguments are ignored; the four variants come out as id and label pairs in the listed order.
CallResult longRunVariantsFn(const Json&) {
  Json out = Json::array();
  for (LongVariant v : {LongVariant::Easy, LongVariant::Finish, LongVariant::MpBlocks, LongVariant::TBlocks})
    out.push_back(Json{{"id", longVariantKey(v)}, {"label", longVariantLabel(v)}});
  return out;
}

}  // namespace

// Registers each call under its name. The four one-number formulas go through unary, and the
// workout-at-paces calls go through onWorkout.
void registerWorkoutFunctions(FunctionTable& table) {
  table.add("oxygenCost", unary("metresPerMin", oxygenCost));
  table.add("vo2maxFraction", unary("minutes", vo2maxFraction));
  table.add("speedAtUptake", unary("uptake", speedAtUptake));
  table.add("paceAtUptake", unary("uptake", paceAtUptake));
  table.add("vdotOfPerformance", vdotOfPerformanceFn);
  table.add("raceTime", raceTimeFn);
  table.add("distanceForTime", distanceForTimeFn);
  table.add("isUsableVdot", isUsableVdotFn);
  table.add("zonePaces", zonePacesFn);
  table.add("zonePaceRange", zonePaceRangeFn);
  table.add("formatPace", formatPaceFn);
  table.add("flattenWorkout", flattenWorkoutFn);
  table.add("workoutTotals", onWorkout([](const Workout& w, const ZonePaces& p) -> CallResult {
              return totalsJson(workoutTotals(w, p));
            }));
  table.add("workoutQualityPart", onWorkout([](const Workout& w, const ZonePaces& p) -> CallResult {
              return totalsJson(workoutQualityPart(w, p));
            }));
  table.add("stepTimeline", onWorkout(timelineJson));
  table.add("zoneGroupMinutes", onWorkout(groupMinutesJson));
  table.add("qualitySummary", onWorkout([](const Workout& w, const ZonePaces& p) -> CallResult {
              return Json(qualitySummary(w, p));
            }));
  table.add("qualityCapKm", qualityCapKmFn);
  table.add("buildSession", buildSessionFn);
  table.add("editedWorkoutTitle", editedWorkoutTitleFn);
  table.add("workoutStepText", workoutStepTextFn);
  table.add("sessionFormats", sessionFormatsFn);
  table.add("longRunVariants", longRunVariantsFn);
}

}  // namespace tarvolen::core
