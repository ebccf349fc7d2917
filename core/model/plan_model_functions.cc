/*
 * Exposes the plan model to the dispatcher as named functions that take a JSON object of
 * arguments. Each wrapper reads its arguments through arg:: in a fixed order and returns the first
 * reader error unchanged. It then calls the model function and turns the result into JSON. Answers
 * that find nothing (no covering block, no plan end, no free slot) become JSON null rather than
 * errors.
 */
#include "core/model/plan_model_functions.h"

#include <algorithm>

#include "core/args/model_args.h"
#include "core/calendar/date_results.h"
#include "core/model/block_focus.h"
#include "core/model/block_span.h"
#include "core/model/block_trim.h"
#include "core/model/generated_ids.h"
#include "core/model/lane_weeks.h"
#include "core/model/plan_lookup.h"
#include "core/model/vocabulary/levels.h"
#include "core/model/vocabulary/vocabulary_json.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::model;

// Serialises the pointed-to blocks in the order given; an empty list gives an empty array.
Json blockListJson(const std::vector<const ModelBlock*>& blocks) {
  Json out = Json::array();
  for (const auto* b : blocks) out.push_back(records::toJson(*b));
  return out;
}

CallResult blockEndFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  // A failure of isoResult on the computed end day is returned as the call's error.
  auto iso = calendar::isoResult(blockEnd(*block));
  if (!iso) return std::unexpected(iso.error());
  return Json(*iso);
}

CallResult blockAtFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto lane = arg::lane(args, "lane");
  if (!lane) return std::unexpected(lane.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  const ModelBlock* b = blockAt(*plan, *lane, *date);
  // A date that no block of the lane covers is answered with null, not an error.
  return b ? records::toJson(*b) : Json(nullptr);
}

CallResult planEndFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto end = planEnd(*plan);
  // A plan with no blocks and no dated races has no end and gets null; only a found end can reach
  // the isoResult error.
  if (!end) return Json(nullptr);
  auto iso = calendar::isoResult(*end);
  if (!iso) return std::unexpected(iso.error());
  return Json(*iso);
}

CallResult laneWeeksFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto lane = arg::lane(args, "lane");
  if (!lane) return std::unexpected(lane.error());
  auto from = arg::date(args, "from");
  if (!from) return std::unexpected(from.error());
  auto to = arg::date(args, "to");
  if (!to) return std::unexpected(to.error());
  // Checked before laneWeeks runs, so a start whose Monday is out of range gives an error instead
  // of a series.
  if (!calendar::inRange(calendar::weekStartOf(*from))) return std::unexpected("date out of range");
  Json out = Json::array();
  for (const auto& w : laneWeeks(*plan, *lane, *from, *to)) out.push_back(toJson(w));
  return out;
}

CallResult overlappingBlocksFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  // Blocks are excluded by id, so a block whose id the plan lacks is compared with every block of
  // its lane.
  return blockListJson(overlappingBlocks(*plan, *block));
}

CallResult freeSlotFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto lane = arg::lane(args, "lane");
  if (!lane) return std::unexpected(lane.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  auto weeks = arg::whole(args, "weeks");
  if (!weeks) return std::unexpected(weeks.error());
  // The whole number is clamped to 0..kMaxComputedWeeks before it is narrowed to int, so a huge or
  // negative ask cannot overflow. For example, -3 becomes 0, and freeSlot raises that to a
  // one-week slot.
  auto clamped = static_cast<int>(std::clamp<long long>(*weeks, 0, kMaxComputedWeeks));
  auto slot = freeSlot(*plan, *lane, *date, clamped);
  if (!slot) return Json(nullptr);
  auto iso = calendar::isoResult(slot->startWeek);
  if (!iso) return std::unexpected(iso.error());
  return Json{{"startWeek", *iso}, {"weeks", slot->weeks}};
}

CallResult trimBlockFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  // The trimmed block is returned to the caller, and no plan takes part in this call.
  return records::toJson(trimBlock(std::move(*block)));
}

CallResult levelBandFn(const Json& args) {
  auto distance = arg::distance(args, "distance");
  if (!distance) return std::unexpected(distance.error());
  auto peak = arg::number(args, "peakKm");
  if (!peak) return std::unexpected(peak.error());
  // Example: for a marathon, 72 km reaches the 55 and 70 thresholds, so the result is level 3.
  return Json(levelBand(*distance, *peak));
}

CallResult volumeLevelFn(const Json& args) {
  auto distance = arg::distance(args, "distance");
  if (!distance) return std::unexpected(distance.error());
  auto peak = arg::number(args, "peakKm");
  if (!peak) return std::unexpected(peak.error());
  // levelBand starts at 1 and adds at most 4, so its result is always in the 1..5 range that
  // levelInfo needs.
  const LevelInfo& info = levelInfo(levelBand(*distance, *peak));
  return Json{{"level", info.level},
              {"name", std::string(info.name)},
              {"runsPerWeek", info.defaultRunsPerWeek},
              {"marathonLongRunCapKm", info.marathonLongRunCapKm},
              {"longRunTimeCapMin", longRunTimeCapMin(*distance)}};
}

CallResult blockStageFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  return Json(std::string(stageKey(blockStage(*block))));
}

CallResult blockPhaseFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  return Json(std::string(phaseKey(blockPhase(*block))));
}

CallResult phaseChoiceFn(const Json& args) {
  auto phase = arg::phase(args, "phase");
  if (!phase) return std::unexpected(phase.error());
  auto distance = arg::distance(args, "distance");
  if (!distance) return std::unexpected(distance.error());
  // Example: a threshold phase gives kind volume for a half marathon and kind threshold for a 10k;
  // the stage is general in both cases.
  return Json{{"kind", std::string(blockKindKey(kindForPhase(*phase, *distance)))},
              {"stage", std::string(stageKey(stageForPhase(*phase)))}};
}

CallResult distanceClassFn(const Json& args) {
  auto metres = arg::number(args, "metres");
  if (!metres) return std::unexpected(metres.error());
  // Example: 21,097.5 m is under 31,600, so the answer is "half".
  return Json(std::string(distanceClassKey(distanceClassOf(*metres))));
}

CallResult isMarathonRaceFn(const Json& args) {
  auto metres = arg::number(args, "distanceM");
  if (!metres) return std::unexpected(metres.error());
  // From 42,000 m up counts, so 42,195 m is a marathon and 41,999 m is not, although
  // distanceClassOf puts anything from 31,600 m in the marathon class.
  return Json(isMarathonRace(*metres));
}

std::expected<std::string, std::string> prefixArg(const Json& args) {
  auto prefix = arg::text(args, "prefix");
  if (!prefix) return std::unexpected(prefix.error());
  // Only prefixes that isIdPrefix accepts pass, and the message quotes the rejected text.
  if (!isIdPrefix(*prefix)) return std::unexpected("unknown id prefix '" + *prefix + "'");
  return *prefix;
}

CallResult generatedIdFn(const Json& args) {
  auto prefix = prefixArg(args);
  if (!prefix) return std::unexpected(prefix.error());
  auto now = arg::u64(args, "nowMs");
  if (!now) return std::unexpected(now.error());
  auto random = arg::number(args, "random");
  // A missing value and an out-of-range one get the same message instead of the reader's own
  // error, and exactly 1 is refused.
  if (!random || *random < 0 || *random >= 1) return std::unexpected("random must be a number from 0 to below 1");
  return Json(generatedId(*prefix, *now, *random));
}

CallResult seriesIdFn(const Json& args) {
  auto prefix = prefixArg(args);
  if (!prefix) return std::unexpected(prefix.error());
  auto series = arg::text(args, "series");
  // Like random, a missing series gets this message instead of the reader's error.
  if (!series || (*series != "lib" && *series != "fit")) return std::unexpected("series must be \"lib\" or \"fit\"");
  auto now = arg::u64(args, "nowMs");
  if (!now) return std::unexpected(now.error());
  auto counter = arg::u64(args, "counter");
  if (!counter) return std::unexpected(counter.error());
  return Json(seriesId(*prefix, *series == "lib" ? IdSeries::Library : IdSeries::Fit, *now, *counter));
}

}  // namespace

void registerPlanModelFunctions(FunctionTable& table) {
  // planVocabulary ignores its arguments.
  table.add("planVocabulary", [](const Json&) -> CallResult { return vocabularyJson(); });
  table.add("blockEnd", blockEndFn);
  table.add("blockAt", blockAtFn);
  table.add("planEnd", planEndFn);
  table.add("laneWeeks", laneWeeksFn);
  table.add("overlappingBlocks", overlappingBlocksFn);
  table.add("freeSlot", freeSlotFn);
  table.add("trimBlock", trimBlockFn);
  table.add("levelBand", levelBandFn);
  table.add("volumeLevel", volumeLevelFn);
  table.add("blockStage", blockStageFn);
  table.add("blockPhase", blockPhaseFn);
  table.add("phaseChoice", phaseChoiceFn);
  table.add("distanceClass", distanceClassFn);
  table.add("isMarathonRace", isMarathonRaceFn);
  table.add("generatedId", generatedIdFn);
  table.add("seriesId", seriesIdFn);
}

}  // namespace tarvolen::core
