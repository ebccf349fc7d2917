/*
 * A record with an empty sessions map and an empty added list counts as empty, whatever its
 * weekStart holds.
 */
#include "core/records/week_edits.h"

namespace tarvolen::records {

bool isEmpty(const WeekEdits& edits) { return edits.sessions.empty() && edits.added.empty(); }

}  // namespace tarvolen::records
