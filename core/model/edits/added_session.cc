#include "core/model/edits/added_session.h"

#include "core/model/number_json.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/weeks/gym_and_ride.h"
#include "core/numbers/rounding.h"

namespace tarvolen::edits {

namespace {

using model::numberJson;

const AddKind* findKind(std::string_view type) {
  for (const AddKind& k : addKinds())
    if (k.type == type) return &k;
  return nullptr;
}

Json sessionHead(const AddRequest& request, std::string_view sport) {
  Json s = Json::object();
  s["id"] = request.id;
  s["date"] = request.date;
  s["plannedDate"] = request.date;
  s["sport"] = sport;
  s["type"] = request.type;
  return s;
}

// The options `buildSession` gets for a run added to this week.
std::expected<model::SessionOptions, std::string> runOptions(const AddRequest& request, double km,
                                                             const WeekModel& weekModel) {
  auto week = weekModel.runBlockWeek(request.date);
  if (!week) return std::unexpected(week.error());
  double progress = 0.5;
  bool lighter = false;
  int weekIndex = 0;
  std::optional<model::BlockKind> blockKind = model::BlockKind::Base;
  if (*week) {
    const Json& block = (*week)->block;
    double weeks =
        block.is_object() && block.contains("weeks") && block["weeks"].is_number() ? block["weeks"].get<double>() : 1.0;
    if (weeks > 1) progress = (*week)->weekIndex / (weeks - 1);
    lighter = (*week)->lighter;
    weekIndex = (*week)->weekIndex;
    if (block.is_object() && block.contains("kind") && block["kind"].is_string())
      blockKind = model::parseBlockKind(block["kind"].get<std::string>());
  }
  model::SessionOptions options;
  options.dayKm = km;
  options.progress = progress;
  options.cutback = lighter;
  options.blockKind = blockKind;
  options.weekIndex = weekIndex;
  return options;
}

}  // namespace

const std::vector<AddKind>& addKinds() {
  static const std::vector<AddKind> kinds = {
      {"easy", "Easy run", 10},
      {"recovery", "Recovery run", 6},
      {"strides", "Easy + strides", 8},
      {"long", "Long run", 20},
      {"intervals", "Intervals", 12},
      {"threshold", "Threshold", 13},
      {"marathonPace", "Marathon pace", 16},
      {"repetitions", "Repetitions", 11},
      {"hills", "Hill repeats", 11},
      {"hillSprints", "Easy + hill sprints", 9},
      {"fartlek", "Fartlek", 11},
      {"progression", "Progression run", 14},
      {"test", "Fitness test", 0},
      {"gym", "Gym", 0},
      {"ride", "Ride", 50},
  };
  return kinds;
}

std::expected<Json, std::string> newAddedSession(const AddRequest& request, const WeekModel& weekModel) {
  const AddKind* kind = findKind(request.type);
  if (kind == nullptr) return std::unexpected("cannot add a session of kind '" + request.type + "'");

  Json s;
  if (kind->type == "gym" || kind->type == "ride") {
    bool gym = kind->type == "gym";
    model::FixedSession fixed = gym ? model::gymSession() : model::rideSession(kind->km);
    s = sessionHead(request, gym ? "gym" : "ride");
    s["title"] = fixed.title;
    s["km"] = numberJson(fixed.km);
    s["durationS"] = fixed.durationS;
    s["load"] = 0;
  } else {
    auto options = runOptions(request, kind->km, weekModel);
    if (!options) return std::unexpected(options.error());
    auto built = weekModel.buildSession(request.type, *options);
    if (!built) return std::unexpected(built.error());
    if (!built->is_object() || !built->contains("workout")) return std::unexpected("buildSession gave no workout");
    auto totals = weekModel.workoutTotals((*built)["workout"]);
    if (!totals) return std::unexpected(totals.error());
    s = sessionHead(request, "run");
    s["title"] = built->value("title", std::string());
    s["km"] = numberJson(numbers::roundToStep(totals->distanceM / 1000.0, 0.1));
    s["durationS"] = numberJson(numbers::roundHalfUp(totals->durationS));
    s["load"] = 0;
    s["workout"] = (*built)["workout"];
    if (auto note = built->find("note"); note != built->end() && note->is_string()) s["note"] = *note;
  }
  s["edited"] = false;
  s["added"] = true;
  auto load = weekModel.sessionLoad(s);
  if (!load) return std::unexpected(load.error());
  s["load"] = numberJson(*load);
  return s;
}

}  // namespace tarvolen::edits
