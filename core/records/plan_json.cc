/*
 * Converts each plan record to JSON and back. Writers assign keys in the record's field order,
 * using nullable for fields written as null and putIfPresent for fields left out, and Plan hands
 * its lists to the per-record writers through listToJson. Each reader uses one FieldReader, reads
 * every field and passes the record to finish, which yields either the record or the reader's
 * error. Nested records and lists are read through the record readers passed to the FieldReader.
 */
#include "core/records/plan_json.h"

#include "core/json.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::records {

namespace {

// Works for any record type with a toJson overload in this namespace. An empty vector gives an
// empty JSON array, not null.
template <class T>
Json listToJson(const std::vector<T>& items) {
  Json out = Json::array();
  for (const auto& item : items) out.push_back(toJson(item));
  return out;
}

// Keys are copied as they stand, so override keys are written exactly as the sender gave them
// unless the block first went through withCanonicalOverrideKeys.
Json numberMapToJson(const std::map<std::string, double>& map) {
  Json out = Json::object();
  for (const auto& [key, value] : map) out[key] = value;
  return out;
}

// Fills the kind-specific keys into an object that toJson(Goal) has already given its `kind`. It
// holds a reference, so that object must outlive the visit.
struct GoalWriter {
  Json& out;
  void operator()(const RaceGoal& g) const {
    out["id"] = g.id;
    out["label"] = g.label;
    out["raceId"] = g.raceId;
    out["targetTimeS"] = g.targetTimeS;
  }
  void operator()(const LongTermGoal& g) const {
    out["id"] = g.id;
    out["label"] = g.label;
    out["distanceM"] = g.distanceM;
    out["targetTimeS"] = g.targetTimeS;
    out["byDate"] = g.byDate;
  }
  void operator()(const ConsistencyGoal& g) const {
    out["id"] = g.id;
    out["label"] = g.label;
    out["lane"] = g.lane;
    out["minWeeklyKm"] = g.minWeeklyKm;
  }
};

}  // namespace

Json toJson(const Race& race) {
  Json out = Json::object();
  out["id"] = race.id;
  out["name"] = race.name;
  out["date"] = race.date;
  out["lane"] = race.lane;
  out["distanceM"] = nullable(race.distanceM);
  out["priority"] = race.priority;
  putIfPresent(out, "tentative", race.tentative);
  putIfPresent(out, "resultTimeS", race.resultTimeS);
  return out;
}

Json toJson(const Goal& goal) {
  Json out = Json::object();
  // `kind` is set before the visit so it is the first key assigned, and goalFromJson reads it
  // before anything else.
  out["kind"] = goalKind(goal);
  std::visit(GoalWriter{out}, goal);
  return out;
}

Json toJson(const BlockFocus& focus) {
  Json out = Json::object();
  out["distance"] = focus.distance;
  putIfPresent(out, "emphasis", focus.emphasis);
  putIfPresent(out, "stage", focus.stage);
  putIfPresent(out, "phase", focus.phase);
  putIfPresent(out, "runsPerWeek", focus.runsPerWeek);
  return out;
}

Json toJson(const Block& block) {
  Json out = Json::object();
  out["id"] = block.id;
  out["lane"] = block.lane;
  out["kind"] = block.kind;
  out["name"] = block.name;
  out["startWeek"] = block.startWeek;
  out["weeks"] = block.weeks;
  out["startKm"] = block.startKm;
  out["peakKm"] = block.peakKm;
  out["cutbackEvery"] = nullable(block.cutbackEvery);
  out["cutbackFactor"] = block.cutbackFactor;
  out["overrides"] = numberMapToJson(block.overrides);
  putIfPresent(out, "notes", block.notes);
  // focus is a nested object, so it goes through its own toJson rather than putIfPresent. An
  // absent focus leaves the key out.
  if (block.focus) out["focus"] = toJson(*block.focus);
  putIfPresent(out, "runsPerWeek", block.runsPerWeek);
  putIfPresent(out, "cutbackWeeks", block.cutbackWeeks);
  return out;
}

Json toJson(const Commute& commute) {
  Json out = Json::object();
  out["kmPerWeek"] = commute.kmPerWeek;
  out["exceptions"] = numberMapToJson(commute.exceptions);
  return out;
}

Json toJson(const Plan& plan) {
  Json out = Json::object();
  out["races"] = listToJson(plan.races);
  out["goals"] = listToJson(plan.goals);
  out["blocks"] = listToJson(plan.blocks);
  out["commute"] = toJson(plan.commute);
  return out;
}

std::expected<Race, std::string> raceFromJson(const Json& json) {
  FieldReader r(json);
  Race race;
  race.id = r.text("id");
  race.name = r.text("name");
  race.date = r.text("date");
  race.lane = r.text("lane");
  race.distanceM = r.optionalNumber("distanceM");
  race.priority = r.text("priority");
  race.tentative = r.optionalBoolean("tentative");
  race.resultTimeS = r.optionalNumber("resultTimeS");
  return r.finish(std::move(race));
}

// The kind is read and checked on its own first, so only the fields of a known kind are read. Each
// branch then reads that kind's fields on the same reader.
std::expected<Goal, std::string> goalFromJson(const Json& json) {
  FieldReader r(json);
  std::string kind = r.text("kind");
  // Returns the reader's error when `kind` could not be read, before a kind that failed to read
  // reaches the comparisons below.
  if (!r.ok()) return std::unexpected(r.error());
  if (kind == "race") {
    RaceGoal g;
    g.id = r.text("id");
    g.label = r.text("label");
    g.raceId = r.text("raceId");
    g.targetTimeS = r.number("targetTimeS");
    return r.finish(Goal(std::move(g)));
  }
  if (kind == "longTerm") {
    LongTermGoal g;
    g.id = r.text("id");
    g.label = r.text("label");
    g.distanceM = r.number("distanceM");
    g.targetTimeS = r.number("targetTimeS");
    g.byDate = r.text("byDate");
    return r.finish(Goal(std::move(g)));
  }
  if (kind == "consistency") {
    ConsistencyGoal g;
    g.id = r.text("id");
    g.label = r.text("label");
    g.lane = r.text("lane");
    g.minWeeklyKm = r.number("minWeeklyKm");
    return r.finish(Goal(std::move(g)));
  }
  // Any other kind text ends here with no further fields read.
  return std::unexpected("unknown goal kind `" + kind + "`, expected one of `race`, `longTerm`, `consistency`");
}

std::expected<BlockFocus, std::string> blockFocusFromJson(const Json& json) {
  FieldReader r(json);
  BlockFocus focus;
  focus.distance = r.text("distance");
  focus.emphasis = r.optionalText("emphasis");
  focus.stage = r.optionalText("stage");
  focus.phase = r.optionalText("phase");
  focus.runsPerWeek = r.optionalU32("runsPerWeek");
  return r.finish(std::move(focus));
}

std::expected<Block, std::string> blockFromJson(const Json& json) {
  FieldReader r(json);
  Block block;
  block.id = r.text("id");
  block.lane = r.text("lane");
  block.kind = r.text("kind");
  block.name = r.text("name");
  block.startWeek = r.text("startWeek");
  block.weeks = r.u32("weeks");
  block.startKm = r.number("startKm");
  block.peakKm = r.number("peakKm");
  block.cutbackEvery = r.optionalU32("cutbackEvery");
  block.cutbackFactor = r.number("cutbackFactor");
  // Override keys are kept as written and are neither checked nor made canonical here. Callers
  // read them as week indexes through overridesByWeek or withCanonicalOverrideKeys.
  block.overrides = r.numberMap("overrides");
  block.notes = r.optionalText("notes");
  block.focus = r.optionalRecord("focus", blockFocusFromJson);
  block.runsPerWeek = r.optionalU32("runsPerWeek");
  block.cutbackWeeks = r.optionalU32List("cutbackWeeks");
  return r.finish(std::move(block));
}

std::expected<Commute, std::string> commuteFromJson(const Json& json) {
  FieldReader r(json);
  Commute commute;
  commute.kmPerWeek = r.number("kmPerWeek");
  commute.exceptions = r.numberMap("exceptions");
  return r.finish(std::move(commute));
}

std::expected<Plan, std::string> planFromJson(const Json& json) {
  FieldReader r(json);
  Plan plan;
  plan.races = r.recordList("races", raceFromJson);
  plan.goals = r.recordList("goals", goalFromJson);
  plan.blocks = r.recordList("blocks", blockFromJson);
  // The commute is assigned only when the nested read gave a value; otherwise plan.commute keeps
  // its default values.
  if (auto commute = r.record("commute", commuteFromJson)) plan.commute = std::move(*commute);
  return r.finish(std::move(plan));
}

}  // namespace tarvolen::records
