#pragma once
// The plan's change history: every recorded change in order, the newest last.
// Pure: each function takes the history and gives back the new one, so the
// holder (the shell's workspace) decides where it lives.
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/model/history/plan_change.h"

namespace tarvolen::history {

using ChangeHistory = std::vector<PlanChange>;

// The history keeps the newest 50 changes; older ones can no longer be undone.
inline constexpr std::size_t kMaxHistory = 50;

struct Recorded {
  ChangeHistory history;
  bool recorded = false;  // false for a change that changes nothing
};

// Appends the change (dropping the oldest beyond kMaxHistory), unless its before
// and after are equal, in which case the history is returned as it was.
Recorded recordChange(ChangeHistory history, PlanChange change);

struct Undone {
  ChangeHistory history;
  std::optional<PlanChange> applied;  // the inverse to apply; none when nothing was recorded
};

// Takes the newest change off and gives its inverse (which is not recorded).
Undone undoChange(ChangeHistory history);

// Reads a history (a JSON list of changes) and writes it back.
std::expected<ChangeHistory, std::string> historyFromJson(const Json& value);
Json toJson(const ChangeHistory& history);

}  // namespace tarvolen::history
