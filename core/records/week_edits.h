#pragma once
// The user's edits of one week's generated sessions, stored as one record per week.
// The JSON mapping is in week_edits_json.h.
#include <map>
#include <string>
#include <vector>

#include "core/json.h"

namespace tarvolen::records {

struct WeekEdits {
  std::string weekStart;  // the week's Monday
  // Generated session id -> its object of edits. Held as JSON: the store only
  // checks that each value is an object; the edit model gives them meaning.
  std::map<std::string, Json> sessions;
  // Sessions the user added, each an object with at least `id` and `date`.
  std::vector<Json> added;
};

// True when the record holds no edit and no added session.
bool isEmpty(const WeekEdits& edits);

}  // namespace tarvolen::records
