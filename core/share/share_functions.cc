// The share files behind the dispatcher: read the arguments, call the makers,
// readers and preview, write their replies.
#include "core/share/share_functions.h"

#include "core/analysis/heart_rate/heart_rate_json.h"
#include "core/analysis/load/activity_json.h"
#include "core/args/model_args.h"
#include "core/args/reader.h"
#include "core/checks/check_functions.h"
#include "core/records/fitness_test.h"
#include "core/records/plan_json.h"
#include "core/share/file_name.h"
#include "core/share/plan_file_making.h"
#include "core/share/plan_file_preview.h"
#include "core/share/plan_file_preview_json.h"
#include "core/share/progress_file.h"
#include "core/share/progress_making.h"
#include "core/share/progress_report.h"
#include "core/share/share_args.h"
#include "core/share/share_text.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::share;

// Reply shape for both plan file makers: the file as JSON, its text, the proposed file name and
// the message.
Json madeJson(const MadePlanFile& made) {
  return Json{{"file", toJson(made.file)}, {"text", made.text}, {"fileName", made.fileName}, {"message", made.message}};
}

CallResult shareFileNameFn(const Json& args) {
  auto title = arg::text(args, "title");
  if (!title) return std::unexpected(title.error());
  return Json(proposedFileName(*title));
}

// Gives the same name that makeProgressFile proposes for the same athlete and day.
CallResult progressFileNameFn(const Json& args) {
  auto athlete = arg::text(args, "athlete");
  if (!athlete) return std::unexpected(athlete.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  return Json(proposedFileName(progressTitle(*athlete, *today)));
}

// The optional texts default to empty and share one Reader, whose state is checked once after all
// of them are read.
CallResult planFileFromPlanFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  arg::Reader r(args);
  SliceRequest request;
  request.from = r.optionalText("from").value_or("");
  request.title = r.optionalText("title").value_or("");
  if (!r.ok()) return std::unexpected(r.error());
  // firstWeek, lastWeek and today are required dates.
  auto first = arg::date(args, "firstWeek");
  if (!first) return std::unexpected(first.error());
  auto last = arg::date(args, "lastWeek");
  if (!last) return std::unexpected(last.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  request.firstWeek = *first;
  request.lastWeek = *last;
  request.today = *today;
  auto made = planFileFromPlan(*plan, request);
  if (!made) return std::unexpected(made.error());
  return madeJson(*made);
}

CallResult planFileFromLibraryFn(const Json& args) {
  arg::Reader r(args);
  LibraryRequest request;
  request.from = r.optionalText("from").value_or("");
  request.raceName = r.optionalText("raceName").value_or("");
  request.targetTime = r.optionalText("targetTime").value_or("");
  // currentKm defaults to 30, while weeks and peakKm stay empty when absent.
  request.currentKm = r.optionalNumber("currentKm").value_or(30);
  request.weeks = r.optionalNumber("weeks");
  request.peakKm = r.optionalNumber("peakKm");
  std::string raceDate = r.optionalText("raceDate").value_or("");
  if (!r.ok()) return std::unexpected(r.error());
  // raceDate is parsed only when it is not empty, so an empty text means no race date.
  if (!raceDate.empty()) {
    auto day = arg::date(args, "raceDate");
    if (!day) return std::unexpected(day.error());
    request.raceDate = *day;
  }
  // An absent or null distance leaves the request's default in place.
  if (args.contains("distance") && !args["distance"].is_null()) {
    auto distance = arg::distance(args, "distance");
    if (!distance) return std::unexpected(distance.error());
    request.distance = *distance;
  }
  // Written as a negated comparison so that NaN is refused along with negative values.
  if (!(request.currentKm >= 0)) return std::unexpected("currentKm must be a number \u2265 0");
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  request.today = *today;
  auto now = arg::u64(args, "nowMs");
  if (!now) return std::unexpected(now.error());
  request.nowMs = *now;
  auto random = arg::number(args, "random");
  // The same range rule as newIdsArg.
  if (!random || *random < 0 || *random >= 1) return std::unexpected("random must be a number from 0 to below 1");
  request.random = *random;
  auto made = planFileFromLibrary(request);
  if (!made) return std::unexpected(made.error());
  return madeJson(*made);
}

CallResult readPlanFileFn(const Json& args) {
  auto text = arg::text(args, "text");
  if (!text) return std::unexpected(text.error());
  auto file = readPlanFile(*text);
  if (!file) return std::unexpected(file.error());
  return toJson(*file);
}

// Text that parses to an object of the progress kind is read as a progress file. Anything else
// goes to the plan reader, and text that did not parse at all goes to readPlanFile so that its own
// error is reported.
CallResult readShareFileFn(const Json& args) {
  auto text = arg::text(args, "text");
  if (!text) return std::unexpected(text.error());
  std::optional<Json> value = parseShareText(*text);
  if (value && value->is_object() && value->value("kind", Json()) == kProgressKind) {
    auto file = readProgressFileJson(*value);
    if (!file) return std::unexpected(file.error());
    return Json{{"kind", "progress"}, {"file", toJson(*file)}};
  }
  // JSON that has already parsed is read as it is instead of being parsed from the text again.
  auto file = value ? readPlanFileJson(*value) : readPlanFile(*text);
  if (!file) return std::unexpected(file.error());
  return Json{{"kind", "plan"}, {"file", toJson(*file)}};
}

// The arguments are checked in a fixed order, and the first failure gives the error.
CallResult previewPlanFileFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto file = planFileArg(args);
  if (!file) return std::unexpected(file.error());
  auto inputs = planCheckInputsArg(args);
  if (!inputs) return std::unexpected(inputs.error());
  auto ids = newIdsArg(args);
  if (!ids) return std::unexpected(ids.error());
  auto preview = previewPlanFile(*plan, *file, *ids, *inputs);
  if (!preview) return std::unexpected(preview.error());
  return previewJson(*preview);
}

CallResult readProgressFileFn(const Json& args) {
  auto text = arg::text(args, "text");
  if (!text) return std::unexpected(text.error());
  auto file = readProgressFile(*text);
  if (!file) return std::unexpected(file.error());
  return toJson(*file);
}

// The inputs of a progress file: `athlete`, `weeks`, `today`,
// `activitiesLoaded`, `plan`, `activities`, `metrics`, `fitnessTests`,
// `settings` (an object of texts).
std::expected<ProgressRequest, std::string> progressRequestArg(const Json& args) {
  // Defaults are an empty athlete, activities loaded and 8 weeks. The week count is checked only
  // later by makeProgressFile, so any value optionalIndex accepts passes here.
  ProgressRequest request;
  arg::Reader r(args);
  request.athlete = r.optionalText("athlete").value_or("");
  request.activitiesLoaded = r.optionalBoolean("activitiesLoaded").value_or(true);
  request.activities = r.recordList("activities", load::activityFromJson);
  request.fitnessTests = r.recordList("fitnessTests", records::fitnessTestFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto weeks = arg::optionalIndex(args, "weeks");
  if (!weeks) return std::unexpected(weeks.error());
  request.weeks = static_cast<int>(weeks->value_or(8));
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  request.today = *today;
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  request.plan = std::move(*plan);
  auto metrics = heart_rate::metricsCacheArg(args, "metrics");
  if (!metrics) return std::unexpected(metrics.error());
  request.metrics = std::move(*metrics);
  // Absent or null settings give an empty map. Any value that is not a text refuses the whole
  // request.
  const Json& settings = arg::valueOf(args, "settings");
  if (!settings.is_null()) {
    if (!settings.is_object()) return std::unexpected("settings must be an object of texts");
    for (const auto& [key, v] : settings.items()) {
      if (!v.is_string()) return std::unexpected("settings must be an object of texts");
      request.settings.emplace(key, v.get<std::string>());
    }
  }
  return request;
}

CallResult progressFileFn(const Json& args) {
  auto request = progressRequestArg(args);
  if (!request) return std::unexpected(request.error());
  auto made = makeProgressFile(*request);
  if (!made) return std::unexpected(made.error());
  // The reply keys match madeJson's plan file reply.
  return Json{{"file", toJson(made->file)}, {"text", made->text}, {"fileName", made->fileName},
              {"message", made->message}};
}

// The object is read again by the progress reader before the report is made, so a malformed file
// gives that reader's error.
CallResult progressReportFn(const Json& args) {
  const Json& fileArg = arg::valueOf(args, "file");
  if (!fileArg.is_object()) return std::unexpected("file must be a progress file object");
  auto file = readProgressFileJson(fileArg);
  if (!file) return std::unexpected(file.error());
  return toJson(progressReport(*file));
}

}  // namespace

// These names are what callers send to the dispatcher, so renaming one changes how it is called.
void registerShareFunctions(FunctionTable& table) {
  table.add("shareFileName", shareFileNameFn);
  table.add("progressFileName", progressFileNameFn);
  table.add("planFileFromPlan", planFileFromPlanFn);
  table.add("planFileFromLibrary", planFileFromLibraryFn);
  table.add("readPlanFile", readPlanFileFn);
  table.add("readShareFile", readShareFileFn);
  table.add("previewPlanFile", previewPlanFileFn);
  table.add("readProgressFile", readProgressFileFn);
  table.add("progressFile", progressFileFn);
  table.add("progressReport", progressReportFn);
}

}  // namespace tarvolen::core
