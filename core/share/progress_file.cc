/*
 * Writes and reads the progress file: the athlete's weekly totals, tests, races, goals, fitness
 * and the blocks ahead. Each toJson writes its record under fixed keys, with numbers passed
 * through numberJson. Reading first parses the text with parseShareText. readProgressFileJson then
 * checks the outline in order (kind, then version, then the required fields) before
 * progressFromJson reads every record through a FieldReader. Each failure comes out as one of four
 * fixed messages for the user.
 */
#include "core/share/progress_file.h"

#include "core/model/number_json.h"
#include "core/records/field_reader.h"
#include "core/records/plan_json.h"
#include "core/share/plan_file.h"
#include "core/share/share_text.h"

namespace tarvolen::share {

namespace {

using model::numberJson;
using records::FieldReader;

constexpr std::string_view kNotProgress = "This isn't a Tarvolen progress file.";
constexpr std::string_view kNewer = "This progress file comes from a newer Tarvolen: update the app to open it.";
constexpr std::string_view kIncomplete = "This progress file is incomplete.";

// Turns a message constant into the error that the readers return.
std::unexpected<std::string> fail(std::string_view message) { return std::unexpected(std::string(message)); }

Json toJson(const ProgressWeek& w) {
  // A week outside any block writes its block as null.
  return Json{{"weekStart", w.weekStart},
              {"block", w.block ? Json(*w.block) : Json(nullptr)},
              {"plannedKm", numberJson(w.plannedKm)},
              {"doneKm", numberJson(w.doneKm)},
              {"runs", w.runs},
              {"longestRunKm", numberJson(w.longestRunKm)},
              {"mix", toJson(w.mix)},
              {"rideKm", numberJson(w.rideKm)}};
}

std::expected<IntensityMix, std::string> mixFromJson(const Json& json) {
  FieldReader r(json);
  IntensityMix m;
  m.easy = r.number("easy");
  m.moderate = r.number("moderate");
  m.hard = r.number("hard");
  m.unknown = r.number("unknown");
  return r.finish(m);
}

std::expected<ProgressWeek, std::string> weekFromJson(const Json& json) {
  FieldReader r(json);
  ProgressWeek w;
  w.weekStart = r.text("weekStart");
  w.block = r.optionalText("block");
  w.plannedKm = r.number("plannedKm");
  w.doneKm = r.number("doneKm");
  w.runs = static_cast<int>(r.u32("runs"));
  w.longestRunKm = r.number("longestRunKm");
  // When the mix gives no record, the week takes a default IntensityMix.
  w.mix = r.record("mix", mixFromJson).value_or(IntensityMix{});
  w.rideKm = r.number("rideKm");
  return r.finish(std::move(w));
}

std::expected<ProgressTest, std::string> testFromJson(const Json& json) {
  FieldReader r(json);
  ProgressTest t;
  t.date = r.text("date");
  t.distanceM = r.number("distanceM");
  t.durationS = r.number("durationS");
  t.lthr = r.optionalNumber("lthr");
  t.vdot = r.number("vdot");
  return r.finish(std::move(t));
}

std::expected<ProgressFitness, std::string> fitnessFromJson(const Json& json) {
  FieldReader r(json);
  ProgressFitness f;
  f.vdot = r.number("vdot");
  f.basis = r.text("basis");
  f.fiveKS = r.number("fiveKS");
  f.marathonS = r.number("marathonS");
  return r.finish(std::move(f));
}

// The reading of the file's lists and records once its outline has passed.
std::expected<ProgressFile, std::string> progressFromJson(const Json& json) {
  FieldReader r(json);
  ProgressFile f;
  // A missing exportedAt or athlete becomes empty text instead of failing.
  f.exportedAt = r.optionalText("exportedAt").value_or("");
  f.athlete = r.optionalText("athlete").value_or("");
  f.from = r.text("from");
  f.to = r.text("to");
  f.weeks = r.recordList("weeks", weekFromJson);
  f.tests = r.recordList("tests", testFromJson);
  f.races = r.recordList("races", records::raceFromJson);
  // Goals and ahead are read only when present and not null; otherwise their lists stay empty.
  if (json.contains("goals") && !json["goals"].is_null()) f.goals = r.recordList("goals", records::goalFromJson);
  f.fitness = r.record("fitness", fitnessFromJson).value_or(ProgressFitness{});
  if (json.contains("ahead") && !json["ahead"].is_null()) f.ahead = r.recordList("ahead", records::blockFromJson);
  return r.finish(std::move(f));
}

// True only when the key exists and holds an array; isText below does the same for a string.
bool isList(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() && it->is_array();
}

bool isText(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string();
}

}  // namespace

Json toJson(const IntensityMix& m) {
  return Json{{"easy", numberJson(m.easy)},
              {"moderate", numberJson(m.moderate)},
              {"hard", numberJson(m.hard)},
              {"unknown", numberJson(m.unknown)}};
}

Json toJson(const ProgressTest& t) {
  return Json{{"date", t.date},
              {"distanceM", numberJson(t.distanceM)},
              {"durationS", numberJson(t.durationS)},
              {"lthr", t.lthr ? numberJson(*t.lthr) : Json(nullptr)},
              {"vdot", numberJson(t.vdot)}};
}

Json toJson(const ProgressFitness& f) {
  return Json{{"vdot", numberJson(f.vdot)},
              {"basis", f.basis},
              {"fiveKS", numberJson(f.fiveKS)},
              {"marathonS", numberJson(f.marathonS)}};
}

// Every key is written, including empty goals and ahead lists, with kind and version first.
Json toJson(const ProgressFile& file) {
  Json weeks = Json::array(), tests = Json::array(), races = Json::array(), goals = Json::array(),
       ahead = Json::array();
  for (const ProgressWeek& w : file.weeks) weeks.push_back(toJson(w));
  for (const ProgressTest& t : file.tests) tests.push_back(toJson(t));
  for (const records::Race& r : file.races) races.push_back(records::toJson(r));
  for (const records::Goal& g : file.goals) goals.push_back(records::toJson(g));
  for (const records::Block& b : file.ahead) ahead.push_back(records::toJson(b));
  return Json{{"kind", kProgressKind},
              {"version", kShareVersion},
              {"exportedAt", file.exportedAt},
              {"athlete", file.athlete},
              {"from", file.from},
              {"to", file.to},
              {"weeks", std::move(weeks)},
              {"tests", std::move(tests)},
              {"races", std::move(races)},
              {"goals", std::move(goals)},
              {"fitness", toJson(file.fitness)},
              {"ahead", std::move(ahead)}};
}

std::string progressFileText(const ProgressFile& file) { return shareText(toJson(file)); }

std::expected<ProgressFile, std::string> readProgressFile(std::string_view text) {
  std::optional<Json> value = parseShareText(text);
  if (!value) return fail(kNotJson);
  return readProgressFileJson(*value);
}

std::expected<ProgressFile, std::string> readProgressFileJson(const Json& value) {
  // The kind is checked before the version, so a non-object or a file of another kind gets the
  // not-progress message.
  if (!value.is_object() || !isText(value, "kind") || value["kind"] != kProgressKind) return fail(kNotProgress);
  auto version = value.find("version");
  // A missing or non-number version, or one above kShareVersion such as 1.5 or 2, is answered as
  // newer; lower versions pass.
  if (version == value.end() || !version->is_number() || version->get<double>() > kShareVersion) return fail(kNewer);
  auto fitness = value.find("fitness");
  // Only from, to, weeks, tests, races and a non-null fitness are required here; goals and ahead
  // may be absent.
  if (!isText(value, "from") || !isText(value, "to") || !isList(value, "weeks") || !isList(value, "tests") ||
      !isList(value, "races") || fitness == value.end() || fitness->is_null())
    return fail(kIncomplete);
  auto file = progressFromJson(value);
  // Any error from reading the records is replaced by the single "incomplete" message, so the
  // reader's own detail is not shown.
  if (!file) return fail(kIncomplete);
  return file;
}

}  // namespace tarvolen::share
