/*
 * Reads and writes the user's per-session choices as JSON. sessionChoicesFromJson walks an object
 * of session id to choice, reads each choice through a field reader in choiceFromJson, and stops
 * at the first bad item. toJson writes a choice back with only the parts it holds.
 */
#include "core/model/weeks/session_choices_json.h"

#include "core/json.h"
#include "core/records/field_reader.h"

namespace tarvolen::model {

namespace {

std::expected<SessionChoice, std::string> choiceFromJson(const Json& json) {
  records::FieldReader r(json);
  SessionChoice choice;
  std::optional<std::string> type = r.optionalText("type");
  std::optional<double> format = r.optionalNumber("format");
  choice.longVariant = r.optionalText("long");
  // The kind and format checks run only while the reader has no earlier fault, so the first fault
  // is the one reported.
  if (r.ok() && type) {
    choice.type = parseSessionKind(*type);
    if (!choice.type) r.fail("invalid field `type`: unknown session kind '" + *type + "'");
  }
  if (r.ok() && format) {
    // A format of 3.5 fails; 3.0 is stored as 3.
    if (*format != static_cast<long long>(*format)) r.fail("invalid field `format`: expected a whole number");
    else choice.format = static_cast<long long>(*format);
  }
  return r.finish(std::move(choice));
}

}  // namespace

std::expected<SessionChoices, std::string> sessionChoicesFromJson(const Json& json) {
  SessionChoices choices;
  // A missing choices argument arrives here as null and gives an empty map.
  if (json.is_null()) return choices;
  if (!json.is_object()) return std::unexpected(std::string("invalid type for field `choices`: expected object"));
  for (const auto& [id, value] : json.items()) {
    std::expected<SessionChoice, std::string> c = choiceFromJson(value);
    if (!c) return std::unexpected("invalid field `choices` item '" + id + "': " + c.error());
    choices[id] = std::move(*c);
  }
  return choices;
}

Json toJson(const SessionChoice& choice) {
  Json out = Json::object();
  if (choice.type) out["type"] = sessionKindKey(*choice.type);
  if (choice.format) out["format"] = *choice.format;
  if (choice.longVariant) out["long"] = *choice.longVariant;
  return out;
}

}  // namespace tarvolen::model
