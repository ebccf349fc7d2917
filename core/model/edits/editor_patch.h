#pragma once
// The patch that "Save" in the session editor stores for one session.
#include <optional>
#include <string>

#include "core/json.h"

namespace tarvolen::edits {

// What the editor holds when the user saves.
struct EditorForm {
  std::string title;
  std::optional<Json> workout;  // the edited `Workout` of a session with steps
  Json km;                      // as typed: a number or a text, maybe blank
  Json minutes;                 // the same
};

// A session with steps saves its `title` (trimmed) and `workout`; any other
// saves its `title`, `km` (0 for gym) and `durationS` (minutes × 60, rounded to
// whole seconds). Blank, invalid or negative numbers count as 0.
Json editorPatch(const std::string& sport, const EditorForm& form);

// An amount typed in the editor: a finite number of at least 0, else 0.
double typedAmount(const Json& value);

}  // namespace tarvolen::edits
