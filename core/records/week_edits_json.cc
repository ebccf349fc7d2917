/*
 * Maps a WeekEdits record to and from JSON, passing the per-session edit objects and the added
 * sessions through unchanged as JSON values.
 */
#include "core/records/week_edits_json.h"

#include "core/json.h"
#include "core/records/field_reader.h"

namespace tarvolen::records {

Json toJson(const WeekEdits& edits) {
  Json out = Json::object();
  out["weekStart"] = edits.weekStart;
  Json sessions = Json::object();
  // Both keys are always written, as an empty object and an empty array when there is nothing to
  // hold, so a reader always finds them.
  for (const auto& [id, edit] : edits.sessions) sessions[id] = edit;
  out["sessions"] = std::move(sessions);
  Json added = Json::array();
  for (const auto& session : edits.added) added.push_back(session);
  out["added"] = std::move(added);
  return out;
}

std::expected<WeekEdits, std::string> weekEditsFromJson(const Json& json) {
  FieldReader r(json);
  WeekEdits edits;
  edits.weekStart = r.text("weekStart");
  edits.sessions = r.jsonMap("sessions");
  edits.added = r.jsonList("added");
  return r.finish(std::move(edits));
}

}  // namespace tarvolen::records
