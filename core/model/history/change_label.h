#pragma once
// How a change is named on the Undo button.
#include <string>

#include "core/model/history/change_history.h"

namespace tarvolen::history {

// "commute 30 → 40 km/week", "commute exception (week of 4 Nov 2026)",
// "changes to the week of 4 Nov 2026", the own label of a "blocks" or
// "planPart" change, else "add", "delete" or "change" and the record:
// "“<name>”" (block, race), "“<label>”" (goal) or "the test of <date>".
std::string changeLabel(const PlanChange& change);

struct UndoButton {
  std::string text;     // "Undo", or "Undo (<n>)" with n changes recorded
  std::string tooltip;  // "Undo: <label> (Ctrl+Z)", or "Nothing to undo"
  bool enabled = false;
};

UndoButton undoButton(const ChangeHistory& history);

}  // namespace tarvolen::history
