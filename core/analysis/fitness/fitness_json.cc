/*
 * Converts fitness records to JSON objects and reads three of them back. The writers build fixed
 * key sets, write non-finite figures as null through number() and write optional fields through
 * nullable. The readers pull each field through a FieldReader and hand the built record to finish,
 * which returns it or an error text. An absent timeS or vdot reads back as NaN, which the writers
 * turn into null again.
 */
#include "core/analysis/fitness/fitness_json.h"

#include <cmath>
#include <limits>

#include "core/records/field_reader.h"
#include "core/records/field_writer.h"
#include "core/records/fitness_test.h"

namespace tarvolen::fitness {

using records::nullable;

namespace {

// A figure that is not a finite number (the VDOT of a reference time that is
// no number, and all that follows from it) is written as null, as the JSON
// text would carry it anyway.
Json number(double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); }

// Each figure goes through number(), so a NaN pace from a NaN VDOT comes out as null while its
// text is still written.
Json paceJson(const model::PaceRange& range) {
  return Json{{"fast", number(range.fast)},
              {"slow", number(range.slow)},
              {"middle", number(range.middle())},
              {"text", model::formatPaceRange(range)}};
}

// Shared by points and current fitness so both carry the same point keys. Only tests get testId
// and lthr, only races get raceId, and a reference point gets neither; a present key can still be
// null.
Json pointFields(const FitnessPoint& p) {
  Json j{{"date", p.date}, {"vdot", number(p.vdot)}, {"source", fitnessSourceKey(p.source)}, {"label", p.label}};
  if (p.source == FitnessSource::Test) {
    j["testId"] = nullable(p.testId);
    j["lthr"] = nullable(p.lthr);
  }
  if (p.source == FitnessSource::Race) j["raceId"] = nullable(p.raceId);
  return j;
}

}  // namespace

Json toJson(const ReferenceResult& r) {
  return Json{{"date", r.date}, {"distanceM", r.distanceM}, {"timeS", number(r.timeS)}, {"label", r.label},
              {"placeholder", r.placeholder}};
}

Json toJson(const FitnessPoint& point) { return pointFields(point); }

Json toJson(const CurrentFitness& current) {
  Json j = pointFields(current.point);
  Json paces = Json::object();
  // One entry per zone in kAllZones, keyed by the zone's key text.
  for (model::Zone z : model::kAllZones) paces[std::string(model::zoneKey(z))] = paceJson(current.paces.of(z));
  j["paces"] = std::move(paces);
  j["marathonS"] = number(current.marathonS);
  return j;
}

Json toJson(const GoalTarget& g) {
  return Json{{"label", g.label}, {"targetTimeS", g.targetTimeS}, {"raceName", nullable(g.raceName)},
              {"date", g.date}, {"distanceM", g.distanceM}};
}

Json toJson(const GoalNeeds& n) {
  return Json{{"vdot", n.vdot},           {"weeklyKm", n.weeklyKm},   {"longRunKm", n.longRunKm},
              {"shape", n.shape},         {"distanceM", n.distanceM}, {"distance", model::distanceClassKey(n.distance)}};
}

Json toJson(const TestEntryCheck& check) {
  Json test(nullptr);
  if (check.test) {
    test = records::toJson(*check.test);
    // The check's test still carries an id, which is removed here.
    test.erase("id");  // given by the caller when it saves
  }
  return Json{{"valid", check.valid}, {"hint", nullable(check.hint)}, {"test", std::move(test)}};
}

Json toJson(const ResultPrompt& p) {
  return Json{{"raceId", p.raceId}, {"raceName", p.raceName}, {"date", p.date}, {"title", p.title},
              {"inputName", p.inputName}};
}

Json toJson(const MarathonChart& c) {
  // The chart's points, grid lines and month ticks each become an array in their stored order.
  Json points = Json::array();
  for (const ChartPoint& p : c.points)
    points.push_back(Json{{"date", p.date},
                          {"marathonS", p.marathonS},
                          {"timeText", p.timeText},
                          {"dateText", p.dateText},
                          {"vdotText", p.vdotText},
                          {"goalText", nullable(p.goalText)}});
  Json grid = Json::array();
  for (const GridLine& g : c.grid) grid.push_back(Json{{"timeS", g.timeS}, {"label", g.label}});
  Json months = Json::array();
  for (const MonthTick& m : c.months) months.push_back(Json{{"date", m.date}, {"label", m.label}});
  return Json{{"points", std::move(points)},
              {"fastS", c.fastS},
              {"slowS", c.slowS},
              {"grid", std::move(grid)},
              {"firstDate", c.firstDate},
              {"lastDate", c.lastDate},
              {"months", std::move(months)},
              {"goalS", nullable(c.goalS)},
              {"goalLabel", nullable(c.goalLabel)},
              {"goalDate", nullable(c.goalDate)},
              {"goalDotLabel", nullable(c.goalDotLabel)}};
}

std::expected<ReferenceResult, std::string> referenceResultFromJson(const Json& json) {
  records::FieldReader r(json);
  ReferenceResult ref;
  ref.date = r.text("date");
  ref.distanceM = r.number("distanceM");
  // An absent timeS becomes NaN; its VDOT is then not finite and is written back as null.
  ref.timeS = r.optionalNumber("timeS").value_or(std::numeric_limits<double>::quiet_NaN());
  ref.label = r.text("label");
  ref.placeholder = r.optionalBoolean("placeholder").value_or(false);
  return r.finish(std::move(ref));
}

std::expected<FitnessPoint, std::string> fitnessPointFromJson(const Json& json) {
  records::FieldReader r(json);
  FitnessPoint p;
  p.date = r.text("date");
  // The same rule as timeS: a null vdot becomes NaN, so writing the point again gives null.
  p.vdot = r.optionalNumber("vdot").value_or(std::numeric_limits<double>::quiet_NaN());
  std::string source = r.text("source");
  p.label = r.text("label");
  p.testId = r.optionalText("testId");
  p.lthr = r.optionalNumber("lthr");
  p.raceId = r.optionalText("raceId");
  // The source text is mapped only when the other fields were read without error; an unknown text
  // fails the reader before finish.
  if (r.ok()) {
    if (source == "reference") p.source = FitnessSource::Reference;
    else if (source == "test") p.source = FitnessSource::Test;
    else if (source == "race") p.source = FitnessSource::Race;
    else r.fail("invalid field `source`: expected reference, test or race");
  }
  return r.finish(std::move(p));
}

std::expected<GoalTarget, std::string> goalTargetFromJson(const Json& json) {
  records::FieldReader r(json);
  GoalTarget g;
  g.label = r.text("label");
  g.targetTimeS = r.number("targetTimeS");
  g.raceName = r.optionalText("raceName");
  // A goal without a date or a distance reads as an empty text and 0.
  g.date = r.optionalText("date").value_or("");
  g.distanceM = r.optionalNumber("distanceM").value_or(0);
  return r.finish(std::move(g));
}

}  // namespace tarvolen::fitness
