/*
 * Maps a FitnessTest to and from JSON: id, date, distance and duration are always written and
 * read, while the heart rate and notes are written only when present and read as optional.
 */
#include "core/records/fitness_test.h"

#include "core/json.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::records {

Json toJson(const FitnessTest& test) {
  Json out = Json::object();
  out["id"] = test.id;
  out["date"] = test.date;
  out["distanceM"] = test.distanceM;
  out["durationS"] = test.durationS;
  // An absent value leaves the key out entirely rather than writing null, so a reader finds no key
  // at all for these two fields.
  putIfPresent(out, "avgHrLast20", test.avgHrLast20);
  putIfPresent(out, "notes", test.notes);
  return out;
}

std::expected<FitnessTest, std::string> fitnessTestFromJson(const Json& json) {
  FieldReader r(json);
  FitnessTest test;
  test.id = r.text("id");
  test.date = r.text("date");
  test.distanceM = r.number("distanceM");
  test.durationS = r.number("durationS");
  test.avgHrLast20 = r.optionalNumber("avgHrLast20");
  test.notes = r.optionalText("notes");
  return r.finish(std::move(test));
}

}  // namespace tarvolen::records
