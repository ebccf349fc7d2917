/*
 * Builds the undoable "race" change for deleting one race. It finds the race by id, keeps it as
 * the change's before (after stays null) and gathers the goals aimed at it, so undo restores both.
 * A plan or list of the wrong JSON type reads as empty.
 */
#include "core/model/history/race_deletion.h"

namespace tarvolen::history {

namespace {

// Returns a static empty array instead of failing, so callers can loop without type checks. The
// reference stays valid because the fallback is static.
const Json& listOf(const Json& plan, const char* key) {
  static const Json empty = Json::array();
  if (!plan.is_object()) return empty;
  auto it = plan.find(key);
  return it != plan.end() && it->is_array() ? *it : empty;
}

// False for a non-object record, a missing key or a non-string value, so odd records never throw.
bool textIs(const Json& record, const char* key, const std::string& value) {
  if (!record.is_object()) return false;
  auto it = record.find(key);
  return it != record.end() && it->is_string() && it->get_ref<const std::string&>() == value;
}

}  // namespace

std::expected<PlanChange, std::string> raceDeletion(const Json& plan, const std::string& raceId) {
  PlanChange change;
  change.kind = ChangeKind::Race;
  for (const Json& race : listOf(plan, "races"))
    if (textIs(race, "id", raceId)) {
      change.before = race;
      break;
    }
  // before is set only from an object record, so null here always means not found.
  if (change.before.is_null()) return std::unexpected("no race '" + raceId + "' in the plan");
  for (const Json& goal : listOf(plan, "goals"))
    if (textIs(goal, "kind", "race") && textIs(goal, "raceId", raceId)) change.goals.push_back(goal);
  return change;
}

}  // namespace tarvolen::history
