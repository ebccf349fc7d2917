/*
 * Exposes the block model to the dispatcher. Each wrapper reads named fields from a JSON argument
 * object in order and stops at the first one that fails. It then calls the model routine and
 * writes the result back as JSON, with blocks going out through records::toJson and km through
 * numberJson. registerBlockFunctions binds each wrapper to a call name, and no wrapper keeps state
 * between calls.
 */
#include "core/model/blocks/block_functions.h"

#include "core/args/model_args.h"
#include "core/model/block_span.h"
#include "core/model/blocks/block_edits.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/blocks/defaults.h"
#include "core/model/blocks/library.h"
#include "core/model/blocks/replace_kind.h"
#include "core/model/blocks/validation.h"
#include "core/model/number_json.h"
#include "core/records/field_reader.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::model;

CallResult isCutbackWeekFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  auto i = arg::index(args, "i");
  if (!i) return std::unexpected(i.error());
  return Json(isCutbackWeek(*block, *i));
}

CallResult blockWeekKmFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  Json out = Json::array();
  for (double km : blockWeekKm(*block)) out.push_back(numberJson(km));
  return out;
}

// Each week becomes an object with km, overridden and cutback, mirroring BlockWeek.
CallResult blockWeeksFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  Json out = Json::array();
  for (const auto& w : blockWeeks(*block))
    out.push_back({{"km", numberJson(w.km)}, {"overridden", w.overridden}, {"cutback", w.cutback}});
  return out;
}

// Lists every template in table order; the argument object is not read.
CallResult blockLibraryFn(const Json&) {
  Json out = Json::array();
  for (const auto& t : kBlockTemplates) out.push_back(toJson(t));
  return out;
}

// The template block is turned into JSON, any `fields` keys overwrite it, and the result is parsed
// again. A field that then fails to read is reported as an invalid block.
CallResult newBlockFromTemplateFn(const Json& args) {
  auto templateId = arg::text(args, "templateId");
  if (!templateId) return std::unexpected(templateId.error());
  const BlockTemplate* t = templateById(*templateId);
  if (!t) return std::unexpected("unknown block template '" + *templateId + "'");
  auto id = arg::text(args, "id");
  if (!id) return std::unexpected(id.error());
  auto start = arg::date(args, "startWeek");
  if (!start) return std::unexpected(start.error());

  Json block = records::toJson(blockFromTemplate(*t, *id, calendar::toIso(*start)));
  // An absent or null `fields` leaves the template block as it is; any other value that is not an
  // object is rejected.
  if (auto fields = args.find("fields"); fields != args.end() && !fields->is_null()) {
    if (!fields->is_object()) return std::unexpected("fields must be an object");
    for (const auto& [key, value] : fields->items()) block[key] = value;
  }
  auto out = arg::modelBlock(block);
  if (!out) return std::unexpected("invalid block: " + out.error());
  return records::toJson(*out);
}

// The defaults as suggestedDefaults writes them (only the fields a block takes).
std::expected<SuggestedDefaults, std::string> defaultsFromJson(const Json& json) {
  records::FieldReader r(json);
  SuggestedDefaults d;
  d.weeks = r.u32("weeks");
  d.startKm = r.number("startKm");
  d.peakKm = r.number("peakKm");
  d.cutbackEvery = r.optionalU32("cutbackEvery");
  d.cutbackFactor = r.number("cutbackFactor");
  return r.finish(d);
}

std::expected<SuggestedDefaults, std::string> defaultsArg(const Json& args) {
  return arg::record(args, "defaults", defaultsFromJson);
}

CallResult suggestedDefaultsFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto lane = arg::lane(args, "lane");
  if (!lane) return std::unexpected(lane.error());
  auto kind = arg::blockKind(args, "kind");
  if (!kind) return std::unexpected(kind.error());
  auto start = arg::date(args, "startWeek");
  if (!start) return std::unexpected(start.error());
  auto recent = arg::optionalNumber(args, "recentKm");
  if (!recent) return std::unexpected(recent.error());
  std::string blockId;
  // blockId is optional, and a value that is not a string is ignored. When it is set, that block
  // is skipped while looking for the previous block, so the block being edited is not taken as its
  // own predecessor.
  if (auto it = args.find("blockId"); it != args.end() && it->is_string()) blockId = it->get<std::string>();

  const ModelBlock* prev = previousBlock(*plan, *lane, *start, blockId);
  std::optional<double> prevKm;
  // The km of the previous block's last week, overrides included, is the first choice of basis for
  // scaling.
  if (prev) prevKm = lastWeekKm(*prev);
  auto d = suggestedDefaults(*lane, *kind, prevKm, *recent);
  // A kind with no template in the lane yields JSON null rather than an error.
  if (!d) return Json(nullptr);

  Json out = Json::object();
  out["weeks"] = d->weeks;
  out["cutbackEvery"] = d->cutbackEvery ? Json(*d->cutbackEvery) : Json(nullptr);
  out["cutbackFactor"] = numberJson(d->cutbackFactor);
  out["startKm"] = numberJson(d->startKm);
  out["peakKm"] = numberJson(d->peakKm);
  out["basis"] = std::string(defaultsBasisKey(d->basis));
  out["previousBlock"] = Json(nullptr);
  // Filled only when the basis really is that block. A previous block found for a ride or recovery
  // kind, or one whose last week is 0 km, still leaves this null.
  if (prev && d->basis == DefaultsBasis::PreviousBlock)
    out["previousBlock"] = {{"id", prev->id}, {"name", prev->name}, {"km", numberJson(*prevKm)}};
  // With no previous block the name is empty and the km 0; defaultsLine reads them only for the
  // previous-block basis.
  out["line"] = defaultsLine(*d, prev ? prev->name : "", prevKm.value_or(0));
  return out;
}

CallResult applyDefaultsFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  auto d = defaultsArg(args);
  if (!d) return std::unexpected(d.error());
  // Not passed through trimBlock, since applyDefaults already clears overrides and listed cutback
  // weeks.
  return records::toJson(applyDefaults(std::move(*block), *d));
}

CallResult usingDefaultsFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  auto d = defaultsArg(args);
  if (!d) return std::unexpected(d.error());
  // Called usingDefaults but wraps matchesDefaults, which compares the km values exactly.
  return Json(matchesDefaults(*block, *d));
}

CallResult replaceFromLibraryFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  auto kind = arg::blockKind(args, "kind");
  if (!kind) return std::unexpected(kind.error());
  auto recent = arg::optionalNumber(args, "recentKm");
  if (!recent) return std::unexpected(recent.error());
  auto out = replaceFromLibrary(*plan, *block, *kind, *recent);
  if (!out) return std::unexpected(out.error());
  return records::toJson(*out);
}

CallResult setOverrideFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  auto i = arg::index(args, "i");
  if (!i) return std::unexpected(i.error());
  auto km = arg::optionalNumber(args, "km");
  if (!km) return std::unexpected(km.error());
  bool whole = false;
  // wholeKm is false when absent or null; any other value that is not a boolean is rejected.
  if (auto it = args.find("wholeKm"); it != args.end() && !it->is_null()) {
    if (!it->is_boolean()) return std::unexpected("wholeKm must be true or false");
    whole = it->get<bool>();
  }
  auto out = setOverride(std::move(*block), *i, *km, whole);
  if (!out) return std::unexpected(out.error());
  return records::toJson(*out);
}

CallResult resetOverridesFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  return records::toJson(resetOverrides(std::move(*block)));
}

CallResult toggleCutbackWeekFn(const Json& args) {
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  auto i = arg::index(args, "i");
  if (!i) return std::unexpected(i.error());
  auto out = toggleCutbackWeek(std::move(*block), *i);
  if (!out) return std::unexpected(out.error());
  return records::toJson(*out);
}

CallResult moveBoundaryFn(const Json& args) {
  auto a = arg::block(args, "a");
  if (!a) return std::unexpected(a.error());
  auto b = arg::block(args, "b");
  if (!b) return std::unexpected(b.error());
  auto shift = arg::whole(args, "shift");
  if (!shift) return std::unexpected(shift.error());
  // moveBoundary does not fail; when nothing can move, changed is false and both blocks come back
  // as given.
  BoundaryMove m = moveBoundary(*a, *b, *shift);
  return Json{{"changed", m.changed}, {"a", records::toJson(m.a)}, {"b", records::toJson(m.b)}};
}

CallResult validateBlockFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto block = arg::block(args, "block");
  if (!block) return std::unexpected(block.error());
  Json out = Json::array();
  // Validation messages are passed through in the order validateBlock returns them.
  for (auto& m : validateBlock(*plan, *block)) out.push_back(std::move(m));
  return out;
}

}  // namespace

// Each call name is its wrapper's name without Fn, so a new function needs both a wrapper and a
// line here.
void registerBlockFunctions(FunctionTable& table) {
  table.add("isCutbackWeek", isCutbackWeekFn);
  table.add("blockWeekKm", blockWeekKmFn);
  table.add("blockWeeks", blockWeeksFn);
  table.add("blockLibrary", blockLibraryFn);
  table.add("newBlockFromTemplate", newBlockFromTemplateFn);
  table.add("suggestedDefaults", suggestedDefaultsFn);
  table.add("applyDefaults", applyDefaultsFn);
  table.add("usingDefaults", usingDefaultsFn);
  table.add("replaceFromLibrary", replaceFromLibraryFn);
  table.add("setOverride", setOverrideFn);
  table.add("resetOverrides", resetOverridesFn);
  table.add("toggleCutbackWeek", toggleCutbackWeekFn);
  table.add("moveBoundary", moveBoundaryFn);
  table.add("validateBlock", validateBlockFn);
}

}  // namespace tarvolen::core
