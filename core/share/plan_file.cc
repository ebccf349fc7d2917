/*
 * Writes and reads plan share files. toJson writes the header fields, then the blocks, races and
 * goals lists. It puts `endWeek` after `startWeek` or after the goals, as `endWeekLast` says;
 * readPlanFileJson sets that flag from the order it found, so a file read and written again keeps
 * its key order. Reading checks the kind, then the version, then the start week and the three
 * lists, and converts every block, race and goal. The first item that fails rejects the whole file
 * with its message, and planFileEnd finds the last Monday the plan reaches.
 */
#include "core/share/plan_file.h"

#include <algorithm>

#include "core/model/block_span.h"
#include "core/records/plan_json.h"
#include "core/share/share_text.h"

namespace tarvolen::share {

namespace {

constexpr std::string_view kNotPlan = "This isn't a Tarvolen plan file.";
constexpr std::string_view kNewer = "This plan file comes from a newer Tarvolen: update the app to open it.";
constexpr std::string_view kIncomplete = "This plan file is incomplete.";
constexpr std::string_view kBadBlock = "This plan file has an invalid block.";
constexpr std::string_view kBadRace = "This plan file has an invalid race.";
constexpr std::string_view kBadGoal = "This plan file has an invalid goal.";

std::unexpected<std::string> fail(std::string_view message) { return std::unexpected(std::string(message)); }

// A present but empty text counts as missing, so the required-field checks that use this refuse
// it.
bool hasText(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

// A missing or non-text key reads as an empty text, which leaves optional fields such as `from`
// and `title` empty.
std::string textOr(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool isList(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() && it->is_array();
}

// The required texts and a positive `weeks` are checked first. blockFromJson and modelBlock can
// still refuse the block after that.
std::optional<model::ModelBlock> blockOf(const Json& json) {
  if (!json.is_object() || !hasText(json, "id") || !hasText(json, "startWeek") || !hasText(json, "lane") ||
      !hasText(json, "kind"))
    return std::nullopt;
  auto weeks = json.find("weeks");
  if (weeks == json.end() || !weeks->is_number() || !(weeks->get<double>() > 0)) return std::nullopt;
  auto record = records::blockFromJson(json);
  if (!record) return std::nullopt;
  auto block = model::modelBlock(std::move(*record));
  if (!block) return std::nullopt;
  return std::move(*block);
}

std::optional<model::ModelRace> raceOf(const Json& json) {
  if (!json.is_object() || !hasText(json, "id") || !hasText(json, "date") || !hasText(json, "name"))
    return std::nullopt;
  auto record = records::raceFromJson(json);
  if (!record) return std::nullopt;
  model::ModelRace race{std::move(*record), std::nullopt};
  // A race whose date does not parse is refused. Every race read therefore has a `day`, which
  // planFileEnd dereferences.
  race.day = calendar::parseStoredDate(race.date);
  if (!race.day) return std::nullopt;
  return race;
}

}  // namespace

Json toJson(const PlanFile& file) {
  // `kind` and `version` come from the constants, not from the file, so a file read and written
  // again carries the current share version.
  Json out{{"kind", kPlanKind}, {"version", kShareVersion}, {"exportedAt", file.exportedAt}};
  if (!file.from.empty()) out["from"] = file.from;
  out["title"] = file.title;
  out["startWeek"] = file.startWeek;
  if (file.endWeek && !file.endWeekLast) out["endWeek"] = *file.endWeek;
  Json blocks = Json::array(), races = Json::array(), goals = Json::array();
  for (const records::Block& b : file.blocks) blocks.push_back(records::toJson(b));
  for (const records::Race& r : file.races) races.push_back(records::toJson(r));
  for (const records::Goal& g : file.goals) goals.push_back(records::toJson(g));
  out["blocks"] = std::move(blocks);
  out["races"] = std::move(races);
  out["goals"] = std::move(goals);
  if (file.endWeek && file.endWeekLast) out["endWeek"] = *file.endWeek;
  return out;
}

std::string planFileText(const PlanFile& file) { return shareText(toJson(file)); }

std::expected<PlanFile, std::string> readPlanFile(std::string_view text) {
  std::optional<Json> value = parseShareText(text);
  if (!value) return fail(kNotJson);
  return readPlanFileJson(*value);
}

std::expected<PlanFile, std::string> readPlanFileJson(const Json& value) {
  if (!value.is_object() || textOr(value, "kind") != kPlanKind) return fail(kNotPlan);
  auto version = value.find("version");
  // A missing or non-numeric version is reported like a newer one; only versions up to
  // kShareVersion are read.
  if (version == value.end() || !version->is_number() || version->get<double>() > kShareVersion) return fail(kNewer);
  if (!hasText(value, "startWeek") || !calendar::parseStoredDate(textOr(value, "startWeek")) ||
      !isList(value, "blocks") || !isList(value, "races") || !isList(value, "goals"))
    return fail(kIncomplete);
  PlanFile file;
  file.exportedAt = textOr(value, "exportedAt");
  file.from = textOr(value, "from");
  file.title = textOr(value, "title");
  file.startWeek = textOr(value, "startWeek");
  // An `endWeek` that is not a stored date is dropped rather than failing the file.
  if (hasText(value, "endWeek") && calendar::parseStoredDate(textOr(value, "endWeek")))
    file.endWeek = textOr(value, "endWeek");
  if (file.endWeek) {
    // Keep the key order the file came with, so writing it again gives it back.
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "endWeek") break;
      // `endWeekLast` becomes true only when `goals` comes before `endWeek` in iteration order.
      if (it.key() == "goals") file.endWeekLast = true;
    }
  }
  // Items are converted in file order. One bad item fails the whole read, so a partly read plan is
  // never returned.
  for (const Json& b : value["blocks"]) {
    std::optional<model::ModelBlock> block = blockOf(b);
    if (!block) return fail(kBadBlock);
    file.blocks.push_back(std::move(*block));
  }
  for (const Json& r : value["races"]) {
    std::optional<model::ModelRace> race = raceOf(r);
    if (!race) return fail(kBadRace);
    file.races.push_back(std::move(*race));
  }
  for (const Json& g : value["goals"]) {
    auto goal = records::goalFromJson(g);
    if (!goal) return fail(kBadGoal);
    file.goals.push_back(std::move(*goal));
  }
  return file;
}

calendar::Day planFileEnd(const PlanFile& file, calendar::Day startMonday) {
  // For a file from readPlanFileJson, the end week is known to parse. It wins even over blocks and
  // races that reach later.
  if (file.endWeek) return calendar::weekStartOf(*calendar::parseStoredDate(*file.endWeek));
  calendar::Day end = startMonday;
  // Without an end week, the result is the latest Monday among the start, each block's end week
  // and each race's week. It is never earlier than `startMonday`.
  for (const model::ModelBlock& b : file.blocks) end = std::max(end, calendar::weekStartOf(model::blockEnd(b)));
  for (const model::ModelRace& r : file.races) end = std::max(end, calendar::weekStartOf(*r.day));
  return end;
}

}  // namespace tarvolen::share
