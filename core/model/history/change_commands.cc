/*
 * Turns a recorded change into the list of host commands that store it. Each command pairs a host
 * command name and an argument object with the failure text to show. For list changes, the
 * deletions come from comparing record ids on the before and after sides, and every save carries
 * the full record from after. Fields are read leniently, so an absent or mistyped name or id
 * becomes empty text rather than an error.
 */
#include "core/model/history/change_commands.h"

#include <set>

namespace tarvolen::history {

namespace {

// Returns empty text when the record is not an object, lacks the key, or holds a non-string under
// it.
std::string textField(const Json& record, const char* key) {
  if (!record.is_object()) return {};
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string quoted(const std::string& s) { return "\u201c" + s + "\u201d"; }

HostCommand saveBlock(const Json& block) {
  return {"upsert_block", Json{{"block", block}}, "Could not save " + quoted(textField(block, "name"))};
}
HostCommand deleteBlock(const Json& block) {
  return {"delete_block", Json{{"id", textField(block, "id")}}, "Could not delete the block"};
}
HostCommand saveRace(const Json& race) {
  return {"upsert_race", Json{{"race", race}}, "Could not save " + quoted(textField(race, "name"))};
}
HostCommand deleteRace(const Json& race) {
  return {"delete_race", Json{{"id", textField(race, "id")}}, "Could not delete the race"};
}
HostCommand saveGoal(const Json& goal) {
  return {"upsert_goal", Json{{"goal", goal}}, "Could not save " + quoted(textField(goal, "label"))};
}
HostCommand deleteGoal(const Json& goal) {
  return {"delete_goal", Json{{"id", textField(goal, "id")}}, "Could not delete the goal"};
}

// A missing or non-array list reads as the shared empty array, so an absent part means no records
// rather than an error. Being static, that array outlives the call, which the returned reference
// needs.
const Json& listOf(const Json& part, const char* key) {
  static const Json empty = Json::array();
  if (!part.is_object()) return empty;
  auto it = part.find(key);
  return it != part.end() && it->is_array() ? *it : empty;
}

// Deletes each record of `before` whose id no record of `after` has.
template <class Delete>
void deleteMissing(const Json& before, const Json& after, Delete del, std::vector<HostCommand>& out) {
  // Records without a string id all share the empty id, so one such record in after keeps every
  // such record of before.
  std::set<std::string> kept;
  for (const Json& r : after) kept.insert(textField(r, "id"));
  for (const Json& r : before)
    if (!kept.contains(textField(r, "id"))) out.push_back(del(r));
}

}  // namespace

std::vector<HostCommand> commandsFor(const PlanChange& change) {
  std::vector<HostCommand> out;
  const Json& before = change.before;
  const Json& after = change.after;
  switch (change.kind) {
    case ChangeKind::Block:
      if (!after.is_null()) {
        out.push_back(saveBlock(after));
      } else if (!before.is_null()) {
        out.push_back(deleteBlock(before));
      }
      break;
    case ChangeKind::Blocks:
      deleteMissing(before, after, deleteBlock, out);
      for (const Json& b : after) out.push_back(saveBlock(b));
      break;
    // Deletions of all three lists come first. Then races are saved before goals and blocks.
    case ChangeKind::PlanPart:
      deleteMissing(listOf(before, "goals"), listOf(after, "goals"), deleteGoal, out);
      deleteMissing(listOf(before, "blocks"), listOf(after, "blocks"), deleteBlock, out);
      deleteMissing(listOf(before, "races"), listOf(after, "races"), deleteRace, out);
      for (const Json& r : listOf(after, "races")) out.push_back(saveRace(r));
      for (const Json& g : listOf(after, "goals")) out.push_back(saveGoal(g));
      for (const Json& b : listOf(after, "blocks")) out.push_back(saveBlock(b));
      break;
    case ChangeKind::Race:
      if (after.is_null()) {
        if (!before.is_null()) out.push_back(deleteRace(before));
      } else {
        out.push_back(saveRace(after));
        // The goals carried with the change are saved only when the race is new. Undoing a race
        // deletion yields such a change because inverse keeps the goals, so the race's goals come
        // back with it.
        if (before.is_null())
          for (const Json& g : change.goals) out.push_back(saveGoal(g));
      }
      break;
    case ChangeKind::Goal:
      if (!after.is_null()) {
        out.push_back(saveGoal(after));
      } else if (!before.is_null()) {
        out.push_back(deleteGoal(before));
      }
      break;
    case ChangeKind::CommuteKm:
      out.push_back({"set_commute_km", Json{{"km", after}}, "Could not save the commute"});
      break;
    case ChangeKind::CommuteException:
      // A null after sends km as null, the clearing case for that week.
      out.push_back({"set_commute_exception", Json{{"weekStart", change.weekStart}, {"km", after}},
                     "Could not save the commute exception"});
      break;
    case ChangeKind::WeekEdits:
      out.push_back({"save_week_edits", Json{{"edits", after}}, "Could not save the week"});
      break;
    case ChangeKind::Test:
      if (!after.is_null()) {
        out.push_back({"upsert_fitness_test", Json{{"test", after}}, "Could not save the test"});
      } else if (!before.is_null()) {
        out.push_back({"delete_fitness_test", Json{{"id", textField(before, "id")}}, "Could not delete the test"});
      }
      break;
  }
  return out;
}

// The object the UI receives for each command, e.g.
// {"command":"delete_race","args":{"id":…},"failure":"Could not delete the race"}.
Json toJson(const HostCommand& command) {
  return Json{{"command", command.command}, {"args", command.args}, {"failure", command.failure}};
}

// For example, "Could not save the test" and "disk full" give "Could not save the test: disk
// full".
std::string failureText(const std::string& failure, const std::string& error) { return failure + ": " + error; }

}  // namespace tarvolen::history
