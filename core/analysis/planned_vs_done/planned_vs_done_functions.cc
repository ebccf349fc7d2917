/*
 * Turns dispatcher calls with JSON arguments into the planned-vs-done analyses. Each function
 * reads its arguments, returns the first argument fault as its unexpected text, hands the parsed
 * records to the analysis and writes the result as a Json value or as ready JSON text. Calls that
 * need a run's distance series or decoded file take either that data or an `activityId`; heldArg
 * settles this choice for both seriesArg and fileArg, through the `held` lookup that the
 * registering lambdas capture. Functions that need no such data are registered directly, without
 * the lookup.
 */
#include "core/analysis/planned_vs_done/planned_vs_done_functions.h"

#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/planned_vs_done/activity_detail.h"
#include "core/analysis/planned_vs_done/planned_vs_done_json.h"
#include "core/analysis/planned_vs_done/run_matching.h"
#include "core/analysis/planned_vs_done/workout_profile.h"
#include "core/args/args.h"
#include "core/args/model_args.h"
#include "core/args/reader.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::planned_vs_done;

using decoding::HeldActivity;
using decoding::HeldActivityLookup;

// The held file named by `activityId`, when the call names one (null when it
// does not): "activity {id} is not open" when nothing is held under that id,
// and a fault when `dataKey` is given as well.
std::expected<const HeldActivity*, std::string> heldArg(const Json& args, const HeldActivityLookup& held,
                                                        std::string_view dataKey) {
  // There are three outcomes: an argument fault; no id, in which case the caller reads the data
  // argument instead; or an id, which must not come together with the data argument.
  auto id = arg::optionalText(args, "activityId");
  if (!id) return std::unexpected(id.error());
  if (!*id) return nullptr;
  // This check comes before the lookup, so giving both is a fault even when the id names nothing
  // held.
  if (!arg::valueOf(args, dataKey).is_null())
    return std::unexpected("give `" + std::string(dataKey) + "` or `activityId`, not both");
  // A lookup that tests false finds nothing, so every id is then reported as not open.
  const HeldActivity* found = held ? held(**id) : nullptr;
  if (found == nullptr) return std::unexpected("activity " + **id + " is not open");
  return found;
}

// The distance series of a call: the held file's, or built from the
// `samples` argument (decoded activity samples).
struct SeriesArg {
  // Points into the series of the HeldActivity that the lookup returned, and points() reads
  // through it. `own` is filled only when this is null.
  const std::vector<decoding::DistancePoint>* held = nullptr;
  std::vector<decoding::DistancePoint> own{};
  std::span<const decoding::DistancePoint> points() const { return held ? *held : own; }
};

// Without an activityId the series is built from `samples`, and any read fault comes back through
// r.error().
std::expected<SeriesArg, std::string> seriesArg(const Json& args, const HeldActivityLookup& held) {
  auto file = heldArg(args, held, "samples");
  if (!file) return std::unexpected(file.error());
  // The held series is pointed at and is not built again.
  if (*file) return SeriesArg{.held = &(*file)->series};
  arg::Reader r(args);
  std::vector<decoding::ActivitySample> samples = r.recordList("samples", decoding::activitySampleFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return SeriesArg{.own = decoding::distanceSeries(samples)};
}

// The decoded file of a call, if any, with its distance series: the held
// one, or the optional `file` argument (its series built here, once for all
// the analyses of the call).
struct FileArg {
  const HeldActivity* held = nullptr;
  std::optional<HeldActivity> own{};
  // Prefers the held file, then the one built from `file`. It is null when the call gave neither.
  const HeldActivity* get() const { return held ? held : own ? &*own : nullptr; }
};

std::expected<FileArg, std::string> fileArg(const Json& args, const HeldActivityLookup& held) {
  auto file = heldArg(args, held, "file");
  if (!file) return std::unexpected(file.error());
  if (*file) return FileArg{.held = *file};
  // `file` is optional. When it is absent, both members stay empty and the analyses run without a
  // file.
  auto own = arg::optionalRecord(args, "file", decoding::decodedActivityFromJson);
  if (!own) return std::unexpected(own.error());
  if (!*own) return FileArg{};
  // holdActivity builds the distance series here, so compareRun and activityDetail do not rebuild
  // it.
  return FileArg{.own = decoding::holdActivity(std::move(**own))};
}

CallResult matchRunsToPlanFn(const Json& args) {
  arg::Reader r(args);
  std::vector<model::PlannedSession> sessions = r.recordList("sessions", model::plannedSessionFromJson);
  std::vector<load::Activity> activities = r.recordList("activities", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  Json out = Json::object();
  // The output maps each matched activity id to its session id. Unmatched runs and sessions do not
  // appear.
  for (const auto& [activity, session] : matchRunsToPlan(sessions, activities)) out[activity] = session;
  return out;
}

CallResult zoneBoundariesFn(const Json& args) {
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  Json out = Json::array();
  // The array keeps the order zoneBoundaries returns.
  for (const ZoneBoundary& b : zoneBoundaries(*paces)) out.push_back(toJson(b));
  return out;
}

CallResult paceZoneSecondsFn(const Json& args, const HeldActivityLookup& held) {
  // The series is read before the paces, so an activityId or `samples` fault is reported first.
  auto series = seriesArg(args, held);
  if (!series) return std::unexpected(series.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  // The boundaries are kept in a local so the span passed to paceZoneSeconds stays valid for the
  // whole call.
  auto boundaries = zoneBoundaries(*paces);
  return toJson(paceZoneSeconds(series->points(), boundaries));
}

CallResult plannedZoneSecondsFn(const Json& args) {
  auto workout = arg::workout(args, "workout");
  if (!workout) return std::unexpected(workout.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return toJson(plannedZoneSeconds(*workout, *paces));
}

CallResult compareRunFn(const Json& args, const HeldActivityLookup& held) {
  arg::Reader r(args);
  std::optional<model::PlannedSession> session = r.record("session", model::plannedSessionFromJson);
  std::optional<load::Activity> activity = r.record("activity", load::activityFromJson);
  // `session` and `activity` are read with r.record, and r.ok() is checked before they are
  // dereferenced below.
  if (!r.ok()) return std::unexpected(r.error());
  auto file = fileArg(args, held);
  if (!file) return std::unexpected(file.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  const HeldActivity* run = file->get();
  std::optional<RunFile> runFile;
  // A RunFile is made only when there is a decoded file. Otherwise compareRun gets an empty
  // optional.
  if (run) runFile = RunFile{run->series, run->file.laps};
  return toJson(compareRun(*session, *activity, runFile, *vdot));
}

TextResult activityDetailFn(const Json& args, const HeldActivityLookup& held) {
  arg::Reader r(args);
  std::optional<load::Activity> activity = r.record("activity", load::activityFromJson);
  std::optional<model::PlannedSession> session = r.optionalRecord("session", model::plannedSessionFromJson);
  // `hasFile` defaults to false when it is absent.
  bool hasFile = r.optionalBoolean("hasFile").value_or(false);
  std::optional<std::string> fileError = r.optionalText("fileError");
  if (!r.ok()) return std::unexpected(r.error());
  auto file = fileArg(args, held);
  if (!file) return std::unexpected(file.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  const HeldActivity* run = file->get();
  // The pointers refer to locals of this call and to the held activity, and activityDetailText
  // uses them before they go out of scope.
  return activityDetailText({.activity = &*activity,
                             .session = session ? &*session : nullptr,
                             .vdot = *vdot,
                             .hasFile = hasFile,
                             .file = run ? &run->file : nullptr,
                             .fileError = fileError,
                             .series = run ? &run->series : nullptr});
}

CallResult workoutProfileFn(const Json& args) {
  arg::Reader r(args);
  std::optional<model::PlannedSession> session = r.record("session", model::plannedSessionFromJson);
  std::string axisKey = r.text("axis");
  std::optional<double> lthr = r.optionalNumber("lthr");
  if (!r.ok()) return std::unexpected(r.error());
  // Only "time" and "distance" are accepted. Any other axis fails before the paces are read.
  if (axisKey != "time" && axisKey != "distance") return std::unexpected("unknown axis '" + axisKey + "'");
  // Written as !(x > 0), so a NaN lthr is rejected along with zero and negative values.
  if (lthr && !(*lthr > 0)) return std::unexpected("lthr must be a positive number");
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return workoutProfile(*session, *paces, axisKey == "time" ? ProfileAxis::Time : ProfileAxis::Distance, lthr);
}

// Shared by kmSplits and runTrace: the series comes from `samples` or the held file, and the list
// is written straight to JSON text.
template <class Compute>
TextResult listOf(const Json& args, const HeldActivityLookup& held, Compute compute) {
  auto series = seriesArg(args, held);
  if (!series) return std::unexpected(series.error());
  return toJsonText(compute(series->points()));
}

}  // namespace

// Each lambda captures its own copy of `held` and passes it to the function on every call.
void registerPlannedVsDoneFunctions(FunctionTable& table, HeldActivityLookup held) {
  table.add("matchRunsToPlan", matchRunsToPlanFn);
  table.add("zoneBoundaries", zoneBoundariesFn);
  table.add("paceZoneSeconds", [held](const Json& args) { return paceZoneSecondsFn(args, held); });
  table.add("plannedZoneSeconds", plannedZoneSecondsFn);
  table.add("compareRun", [held](const Json& args) { return compareRunFn(args, held); });
  table.addText("activityDetail", [held](const Json& args) { return activityDetailFn(args, held); });
  table.add("workoutProfile", workoutProfileFn);
  // addText registers calls whose result is already JSON text, not a Json value.
  table.addText("kmSplits", [held](const Json& args) {
    return listOf(args, held, [](const auto& s) { return kmSplits(s); });
  });
  table.addText("runTrace", [held](const Json& args) {
    return listOf(args, held, [](const auto& s) { return runTrace(s); });
  });
}

}  // namespace tarvolen::core
