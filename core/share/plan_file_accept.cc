/*
 * Works out what accepting a plan file does to the user's plan and packs it into one undoable
 * change. acceptPlanFile reserves every id of the user's plan, fixes the range from the file's
 * start week to its end, and, in the file's lanes only, cuts or removes the user's blocks that
 * overlap the range and removes the user's races in it along with their race goals. The file's
 * races, goals and blocks then draw fresh ids from the same NewIds. The change is applied to a
 * record copy of the plan to give the resulting model plan, and an error from either step is
 * returned as the message.
 */
#include "core/share/plan_file_accept.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/model/block_span.h"
#include "core/model/history/local_apply.h"
#include "core/records/plan_json.h"
#include "core/share/block_cut.h"

namespace tarvolen::share {

namespace {

// Each record goes through records::toJson in the order given; an empty vector gives an empty
// array.
template <class T>
Json listJson(const std::vector<T>& records) {
  Json out = Json::array();
  for (const auto& r : records) out.push_back(records::toJson(r));
  return out;
}

// The model races and blocks convert to their record types as they are pushed, so that
// applyLocally can work on a records::Plan.
records::Plan recordPlan(const model::ModelPlan& plan) {
  records::Plan out;
  for (const model::ModelRace& r : plan.races) out.races.push_back(r);
  out.goals = plan.goals;
  for (const model::ModelBlock& b : plan.blocks) out.blocks.push_back(b);
  out.commute = plan.commute;
  return out;
}

// Ids are reserved before any call to ids.next, so no drawn id can match a block, race or goal
// already in the user's plan.
void reserveIds(NewIds& ids, const model::ModelPlan& plan) {
  for (const model::ModelBlock& b : plan.blocks) ids.reserve(b.id);
  for (const model::ModelRace& r : plan.races) ids.reserve(r.id);
  for (const records::Goal& g : plan.goals) ids.reserve(records::goalId(g));
}

}  // namespace

std::string acceptLabel(const std::string& title) { return "accept \u201c" + title + "\u201d"; }

std::expected<AcceptedPlanFile, std::string> acceptPlanFile(const model::ModelPlan& plan, const PlanFile& file,
                                                            NewIds& ids) {
  reserveIds(ids, plan);
  AcceptedPlanFile out;
  // The start week is dereferenced unchecked: readPlanFile refuses a file whose startWeek is
  // missing or not a date.
  out.from = calendar::weekStartOf(*calendar::parseStoredDate(file.startWeek));
  // The max keeps the range from running backwards; an endWeek before startWeek gives a one-week
  // range.
  out.to = std::max(out.from, planFileEnd(file, out.from));
  calendar::Day before = calendar::addWeeks(out.from, -1);
  calendar::Day after = calendar::addWeeks(out.to, 1);

  std::set<std::string> lanes;
  for (const model::ModelBlock& b : file.blocks) lanes.insert(b.lane);
  for (const model::ModelRace& r : file.races) lanes.insert(r.lane);

  std::vector<model::ModelBlock> takenOut, kept;
  for (const model::ModelBlock& b : plan.blocks) {
    // A block is touched only when its lane is in the file and it overlaps the weeks from `from`
    // up to, but not including, the Monday after `to`; blocks of zero weeks are skipped.
    if (!lanes.count(b.lane) || b.weeks == 0 || b.start >= after || model::blockEnd(b) < out.from) continue;
    takenOut.push_back(b);
    calendar::Day lastWeek = calendar::weekStartOf(model::blockEnd(b));
    // The head runs from the block's start to the week before the range, the tail from the week
    // after to the block's last week; when neither is kept, the block lay wholly inside the range.
    std::optional<model::ModelBlock> head = cutBlock(b, b.start, before);
    std::optional<model::ModelBlock> tail = cutBlock(b, after, lastWeek);
    if (!head && !tail) {
      out.removedBlocks.push_back(b);
      continue;
    }
    // Only a block kept on both sides gives its tail a new id; a lone head or tail keeps the id
    // cutBlock gave it.
    if (head && tail) {
      tail->id = ids.next("b");
    }
    ShortenedBlock s{b, std::nullopt, std::nullopt};
    if (head) {
      s.endsBefore = out.from;
      kept.push_back(std::move(*head));
    }
    if (tail) {
      s.resumesOn = after;
      kept.push_back(std::move(*tail));
    }
    out.shortened.push_back(std::move(s));
  }

  std::set<std::string> removedRaceIds;
  for (const model::ModelRace& r : plan.races) {
    // A race with no day always stays; one on the Monday after the range also stays, while one on
    // any day of the last week goes.
    if (!lanes.count(r.lane) || !r.day || *r.day < out.from || *r.day >= after) continue;
    out.removedRaces.push_back(r);
    removedRaceIds.insert(r.id);
  }
  for (const records::Goal& g : plan.goals)
    if (const auto* rg = std::get_if<records::RaceGoal>(&g); rg && removedRaceIds.count(rg->raceId))
      out.removedGoals.push_back(g);

  std::map<std::string, std::string> newRaceIds;
  for (model::ModelRace r : file.races) {
    std::string id = ids.next("r");
    newRaceIds[r.id] = id;
    r.id = std::move(id);
    out.addedRaces.push_back(std::move(r));
  }
  // A race goal whose race is not in the file is dropped. Every kept goal, of whatever kind, gets
  // a new "g" id.
  for (records::Goal g : file.goals) {
    if (auto* rg = std::get_if<records::RaceGoal>(&g)) {
      auto it = newRaceIds.find(rg->raceId);
      if (it == newRaceIds.end()) continue;
      rg->raceId = it->second;
    }
    std::visit([&](auto& goal) { goal.id = ids.next("g"); }, g);
    out.addedGoals.push_back(std::move(g));
  }
  for (model::ModelBlock b : file.blocks) {
    b.id = ids.next("b");
    out.addedBlocks.push_back(std::move(b));
  }

  // The before side lists each taken-out block whole and the after side lists its kept pieces, so
  // applying the change swaps each block for its pieces.
  std::vector<model::ModelBlock> afterBlocks = kept;
  afterBlocks.insert(afterBlocks.end(), out.addedBlocks.begin(), out.addedBlocks.end());
  out.change.kind = history::ChangeKind::PlanPart;
  out.change.label = acceptLabel(file.title);
  out.change.before =
      Json{{"goals", listJson(out.removedGoals)}, {"blocks", listJson(takenOut)}, {"races", listJson(out.removedRaces)}};
  out.change.after =
      Json{{"goals", listJson(out.addedGoals)}, {"blocks", listJson(afterBlocks)}, {"races", listJson(out.addedRaces)}};

  history::LocalData local{recordPlan(plan), {}, {}};
  auto applied = history::applyLocally(std::move(local), out.change);
  if (!applied) return std::unexpected(applied.error());
  auto afterPlan = model::modelPlan(std::move(applied->plan));
  if (!afterPlan) return std::unexpected(afterPlan.error());
  out.after = std::move(*afterPlan);
  return out;
}

}  // namespace tarvolen::share
