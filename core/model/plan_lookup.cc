/*
 * Answers lane-and-date questions by scanning the plan's block list in order. coveringBlock is the
 * shared test of whether a lane has a block on a given Monday. freeSlot uses it to step to the
 * first uncovered week and then sizes the gap up to the lane's next block start.
 */
#include "core/model/plan_lookup.h"

#include <algorithm>

namespace tarvolen::model {

namespace {

bool inLane(const ModelBlock& b, Lane lane) { return b.lane == laneKey(lane); }

const ModelBlock* coveringBlock(const ModelPlan& plan, Lane lane, Day week) {
  for (const auto& b : plan.blocks)
    if (inLane(b, lane) && blockCovers(b, week)) return &b;
  return nullptr;
}

}  // namespace

const ModelBlock* blockAt(const ModelPlan& plan, Lane lane, Day date) {
  return coveringBlock(plan, lane, calendar::weekStartOf(date));
}

std::optional<Day> planEnd(const ModelPlan& plan) {
  std::optional<Day> end;
  auto later = [&](Day d) {
    if (!end || d > *end) end = d;
  };
  for (const auto& b : plan.blocks) later(blockEnd(b));
  for (const auto& r : plan.races)
    if (r.day) later(*r.day);
  return end;
}

std::vector<const ModelBlock*> overlappingBlocks(const ModelPlan& plan, const ModelBlock& block) {
  std::vector<const ModelBlock*> out;
  for (const auto& b : plan.blocks)
    if (b.id != block.id && b.lane == block.lane && blocksShareDay(b, block)) out.push_back(&b);
  return out;
}

std::optional<FreeSlot> freeSlot(const ModelPlan& plan, Lane lane, Day from, int weeks) {
  Day week = calendar::weekStartOf(from);
  for (int step = 0; step < kFreeSlotMaxSteps && coveringBlock(plan, lane, week); ++step)
    week = calendar::addWeeks(week, 1);
  // Reached when all 260 steps landed on covered weeks and the week after the last step is covered
  // too.
  if (coveringBlock(plan, lane, week)) return std::nullopt;

  int length = std::max(weeks, 1);
  std::optional<Day> nextStart;
  for (const auto& b : plan.blocks) {
    // Zero-week blocks are skipped, so they cannot shorten a slot.
    if (!inLane(b, lane) || b.weeks == 0) continue;
    Day s = blockStart(b);
    if (s > week && (!nextStart || s < *nextStart)) nextStart = s;
  }
  // Example: the next block starts 21 days after the slot week, so 21 / 7 = 3, and an ask for 5
  // weeks gives 3.
  if (nextStart) length = std::min(length, calendar::daysBetween(week, *nextStart) / 7);
  // A next block fewer than 7 days away makes the division 0, and the floor of 1 still returns a
  // one-week slot.
  return FreeSlot{week, std::max(length, 1)};
}

}  // namespace tarvolen::model
