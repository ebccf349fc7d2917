/*
 * Precomputes lookups for one check run: each block's weekly km, kept parallel to plan.blocks, and
 * for the run and ride lanes a map from Monday to the covering block and its km. It also rekeys
 * the input km maps by parsed day. PlanFacts holds references to the plan and inputs, so both must
 * outlive it. weekKm finds a block's entry by its position in plan.blocks.
 */
#include "core/checks/plan_facts.h"

#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/plan_lookup.h"

namespace tarvolen::checks {

namespace {

// Entries whose key does not parse as a date are dropped.
std::map<Day, double> byDay(const std::map<std::string, double>& byIso) {
  std::map<Day, double> out;
  for (const auto& [iso, value] : byIso)
    if (std::optional<Day> day = calendar::parseDate(iso)) out[*day] = value;
  return out;
}

}  // namespace

PlanFacts::PlanFacts(const model::ModelPlan& plan, const PlanCheckInputs& inputs)
    : plan_(plan), inputs_(inputs), thisWeek_(calendar::weekStartOf(inputs.today)), end_(model::planEnd(plan)) {
  weekKm_.reserve(plan.blocks.size());
  for (const model::ModelBlock& b : plan.blocks) {
    weekKm_.push_back(model::blockWeekKm(b));
    // The km are pushed before this check, so blocks of other lanes still get an entry and the
    // index stays parallel to plan.blocks.
    std::map<Day, WeekSlot>* lane = b.lane == "run" ? &runWeeks_ : b.lane == "ride" ? &rideWeeks_ : nullptr;
    if (!lane) continue;
    Day start = model::blockStart(b);
    const std::vector<double>& km = weekKm_.back();
    // Later blocks of the list replace earlier ones, as in the lane-week series.
    for (std::size_t i = 0; i < km.size(); ++i)
      lane->insert_or_assign(calendar::addWeeks(start, static_cast<int>(i)), WeekSlot{&b, km[i]});
  }
  if (inputs.actualKm) actualKm_ = byDay(*inputs.actualKm);
  if (inputs.longestRunKm) longestRunKm_ = byDay(*inputs.longestRunKm);
}

const std::vector<double>& PlanFacts::weekKm(const model::ModelBlock& block) const {
  // The pointer difference from the start of plan.blocks is the block's index in weekKm_.
  return weekKm_[static_cast<std::size_t>(&block - plan_.blocks.data())];
}

WeekSlot PlanFacts::week(model::Lane lane, Day monday) const {
  const auto& weeks = lane == model::Lane::Run ? runWeeks_ : rideWeeks_;
  auto it = weeks.find(monday);
  return it == weeks.end() ? WeekSlot{} : it->second;
}

std::optional<double> PlanFacts::actualKm(Day monday) const {
  // This and later weeks never report actuals, even when the map has them, so seasonRunKm uses
  // planned km for them.
  if (monday >= thisWeek_) return std::nullopt;
  auto it = actualKm_.find(monday);
  if (it == actualKm_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> PlanFacts::longestRunKm(Day monday) const {
  if (!inputs_.longestRunKm) return std::nullopt;
  auto it = longestRunKm_.find(monday);
  // When the map is given, a week missing from it counts as 0 rather than none.
  return it == longestRunKm_.end() ? 0 : it->second;
}

double PlanFacts::seasonRunKm(Day monday) const {
  if (auto actual = actualKm(monday)) return *actual;
  return week(model::Lane::Run, monday).km;
}

const model::ModelBlock* PlanFacts::blockById(std::string_view id) const {
  for (const model::ModelBlock& b : plan_.blocks)
    if (b.id == id) return &b;
  return nullptr;
}

bool isRunBlock(const model::ModelBlock& block) { return block.lane == "run"; }

std::optional<Day> raceDay(const records::Race& race) { return calendar::parseStoredDate(race.date); }

}  // namespace tarvolen::checks
