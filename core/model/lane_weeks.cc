/*
 * Builds one row per week of a lane. First it maps every week covered by the lane's blocks to its
 * block and that week's computed values. Then it walks the requested week starts and fills each
 * row from the map. Ride rows add the week's commute km. toJson writes a row, with null for the
 * block fields of weeks without a block.
 */
#include "core/model/lane_weeks.h"

#include <map>

#include "core/json.h"
#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/number_json.h"

namespace tarvolen::model {

double commuteKm(const records::Commute& commute, calendar::Day weekStart) {
  // Exceptions are keyed by ISO date text, so only an exception stored under exactly this week
  // start's date matches.
  auto it = commute.exceptions.find(calendar::toIso(weekStart));
  return it != commute.exceptions.end() ? it->second : commute.kmPerWeek;
}

std::vector<LaneWeek> laneWeeks(const ModelPlan& plan, Lane lane, calendar::Day from, calendar::Day to) {
  struct Entry {
    const ModelBlock* block;
    std::uint32_t index;
    BlockWeek week;
  };
  // Filled in list order, so a later overlapping block replaces an earlier one.
  std::map<calendar::Day, Entry> byWeek;
  for (const auto& b : plan.blocks) {
    // Blocks store their lane as text, so they are compared with the lane's key.
    if (b.lane != laneKey(lane)) continue;
    auto weeks = blockWeeks(b);
    calendar::Day start = blockStart(b);
    for (std::uint32_t i = 0; i < weeks.size(); ++i)
      byWeek.insert_or_assign(calendar::addWeeks(start, static_cast<int>(i)), Entry{&b, i, weeks[i]});
  }

  std::vector<LaneWeek> out;
  for (calendar::Day w : calendar::weekStarts(from, to)) {
    LaneWeek row;
    row.weekStart = w;
    row.lane = lane;
    // A week without a block keeps blockKm 0 and null id, kind and index.
    if (auto it = byWeek.find(w); it != byWeek.end()) {
      row.blockKm = it->second.week.km;
      row.blockId = it->second.block->id;
      row.kind = it->second.block->kind;
      row.weekIndex = it->second.index;
      row.overridden = it->second.week.overridden;
    }
    // The run lane keeps baselineKm 0, so its km is the block km alone.
    if (lane == Lane::Ride) row.baselineKm = commuteKm(plan.commute, w);
    out.push_back(std::move(row));
  }
  return out;
}

Json toJson(const LaneWeek& week) {
  Json j = Json::object();
  j["weekStart"] = calendar::toIso(week.weekStart);
  j["lane"] = std::string(laneKey(week.lane));
  // Writes the sum blockKm + baselineKm.
  j["km"] = numberJson(week.km());
  j["blockKm"] = numberJson(week.blockKm);
  j["baselineKm"] = numberJson(week.baselineKm);
  j["blockId"] = week.blockId ? Json(*week.blockId) : Json(nullptr);
  j["kind"] = week.kind ? Json(*week.kind) : Json(nullptr);
  j["weekIndex"] = week.weekIndex ? Json(*week.weekIndex) : Json(nullptr);
  j["overridden"] = week.overridden;
  return j;
}

}  // namespace tarvolen::model
