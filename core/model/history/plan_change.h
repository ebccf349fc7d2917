#pragma once
// One undoable plan change (`PlanChange`): its kind and the state before and
// after it. Records inside (blocks, races, goals, tests, week edits) stay JSON:
// a change only carries them to the host and compares them as JSON text.
#include <expected>
#include <string>
#include <string_view>

#include "core/json.h"

namespace tarvolen::history {

enum class ChangeKind { Block, Blocks, PlanPart, Race, Goal, CommuteKm, CommuteException, WeekEdits, Test };

struct PlanChange {
  ChangeKind kind = ChangeKind::Block;
  // block, race, goal, test: the record or null (added / deleted). blocks: lists
  // of blocks. planPart: {goals, blocks, races}. commuteKm: km. commuteException:
  // km or null. weekEdits: `WeekEdits` records.
  Json before;
  Json after;
  std::string label;           // blocks and planPart: the change's own label
  std::string weekStart;       // commuteException: the week of the exception
  Json goals = Json::array();  // race: the race goals that go and come with it
};

// The kind's JSON name ("block", "planPart", "commuteException", ...).
std::string_view kindName(ChangeKind kind);

// Reads a change, checking what each kind holds. A "weekEdits" change whose
// before (or after) is null gets the empty record of the other's week, so that
// undoing it stores an empty week rather than nothing.
std::expected<PlanChange, std::string> planChangeFromJson(const Json& value);

// Keys in the order kind, weekStart, before, after, label, goals (each only
// where the kind holds it).
Json toJson(const PlanChange& change);

// True when before and after are equal as JSON text: such a change is neither
// recorded nor applied.
bool changesNothing(const PlanChange& change);

// Before and after swapped; the week of a commute exception, the goals of a
// race and the label stay.
PlanChange inverse(const PlanChange& change);

}  // namespace tarvolen::history
