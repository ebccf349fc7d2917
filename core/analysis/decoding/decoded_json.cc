/*
 * Converts decoded activities and their derived results to and from JSON. decodedActivityText
 * streams an activity straight into JSON text with JsonText. decodedActivityFromJson reads that
 * shape back through a FieldReader, whose first failure is kept and reported by finish. Summaries
 * and distance points are built as Json trees instead. Sample and lap times pass through
 * wholeSeconds, which rejects fractional or oversized numbers.
 */
#include "core/analysis/decoding/decoded_json.h"

#include <cmath>

#include "core/analysis/decoding/date_time_text.h"
#include "core/json_text.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::decoding {

namespace {

using records::FieldReader;
using records::nullable;

// Whole seconds within ±2^53: sample and lap times.
std::optional<long long> wholeSeconds(FieldReader& r, std::string_view key, bool required) {
  // A required key goes through number and an optional one through optionalNumber. Once the reader
  // has failed, nothing more is checked, and the caller's value_or(0) fills the field.
  std::optional<double> v = required ? std::optional<double>(r.number(key)) : r.optionalNumber(key);
  if (!r.ok() || !v) return std::nullopt;
  // 9007199254740992 is 2^53, beyond which not every whole number is exact as a double; values
  // such as 12.5 or 1e20 fail here.
  if (std::floor(*v) != *v || std::fabs(*v) > 9007199254740992.0) {
    r.fail("invalid field `" + std::string(key) + "`: expected whole seconds");
    return std::nullopt;
  }
  return static_cast<long long>(*v);
}

std::expected<ActivityLap, std::string> lapFromJson(const Json& json) {
  FieldReader r(json);
  ActivityLap lap;
  lap.startT = wholeSeconds(r, "startT", true).value_or(0);
  lap.distanceM = r.number("distanceM");
  lap.timerS = r.number("timerS");
  lap.avgHr = r.optionalNumber("avgHr");
  lap.avgSpeedMps = r.optionalNumber("avgSpeedMps");
  return r.finish(lap);
}

std::expected<ActivityTotals, std::string> totalsFromJson(const Json& json) {
  FieldReader r(json);
  ActivityTotals t;
  t.distanceM = r.optionalNumber("distanceM");
  t.timerS = r.optionalNumber("timerS");
  t.elapsedS = r.optionalNumber("elapsedS");
  t.ascentM = r.optionalNumber("ascentM");
  t.avgHr = r.optionalNumber("avgHr");
  t.maxHr = r.optionalNumber("maxHr");
  t.avgCadence = r.optionalNumber("avgCadence");
  return r.finish(t);
}

}  // namespace

std::string decodedActivityText(const DecodedActivity& a) {
  JsonText out;
  out.beginObject();
  // Keys are always written in the same order, and an absent sport, start or offset becomes an
  // explicit null.
  if (a.sport) out.key("sport").text(*a.sport);
  else out.key("sport").null();
  if (a.start) out.key("start").text(instantText(*a.start));
  else out.key("start").null();
  out.key("records").beginArray();
  for (const ActivitySample& s : a.records) {
    out.beginObject()
        .key("t").integer(s.t)
        .key("distanceM").number(s.distanceM)
        .key("speedMps").number(s.speedMps)
        .key("hr").number(s.hr)
        .key("altitudeM").number(s.altitudeM)
        .key("cadence").number(s.cadence)
        .key("power").number(s.power)
        .endObject();
  }
  out.endArray();
  out.key("laps").beginArray();
  for (const ActivityLap& l : a.laps) {
    out.beginObject()
        .key("startT").integer(l.startT)
        .key("distanceM").number(l.distanceM)
        .key("timerS").number(l.timerS)
        .key("avgHr").number(l.avgHr)
        .key("avgSpeedMps").number(l.avgSpeedMps)
        .endObject();
  }
  out.endArray();
  if (a.localOffsetS) out.key("localOffsetS").integer(*a.localOffsetS);
  else out.key("localOffsetS").null();
  // Unlike the other optional fields, totals are left out entirely when absent rather than written
  // as null.
  if (a.totals) {
    const ActivityTotals& t = *a.totals;
    out.key("totals").beginObject()
        .key("distanceM").number(t.distanceM)
        .key("timerS").number(t.timerS)
        .key("elapsedS").number(t.elapsedS)
        .key("ascentM").number(t.ascentM)
        .key("avgHr").number(t.avgHr)
        .key("maxHr").number(t.maxHr)
        .key("avgCadence").number(t.avgCadence)
        .endObject();
  }
  out.endObject();
  return out.take();
}

Json toJson(const FileSummary& s) {
  Json j = Json::object();
  j["startLocal"] = s.startLocal;
  j["sportType"] = s.sportType;
  j["distanceM"] = nullable(s.distanceM);
  j["movingTimeS"] = s.movingTimeS;
  j["elapsedTimeS"] = s.elapsedTimeS;
  j["elevationGainM"] = nullable(s.elevationGainM);
  j["avgHr"] = nullable(s.avgHr);
  j["maxHr"] = nullable(s.maxHr);
  j["avgCadence"] = nullable(s.avgCadence);
  j["avgSpeedMps"] = nullable(s.avgSpeedMps);
  return j;
}

// The point uses the short keys t and d, beside hr and alt passed through nullable.
Json toJson(const DistancePoint& p) {
  Json j = Json::object();
  j["t"] = p.t;
  j["d"] = p.d;
  j["hr"] = nullable(p.hr);
  j["alt"] = nullable(p.alt);
  return j;
}

std::expected<ActivitySample, std::string> activitySampleFromJson(const Json& json) {
  FieldReader r(json);
  ActivitySample s;
  s.t = wholeSeconds(r, "t", true).value_or(0);
  s.distanceM = r.optionalNumber("distanceM");
  s.speedMps = r.optionalNumber("speedMps");
  s.hr = r.optionalNumber("hr");
  s.altitudeM = r.optionalNumber("altitudeM");
  s.cadence = r.optionalNumber("cadence");
  s.power = r.optionalNumber("power");
  return r.finish(s);
}

std::expected<DecodedActivity, std::string> decodedActivityFromJson(const Json& json) {
  FieldReader r(json);
  DecodedActivity a;
  a.sport = r.optionalText("sport");
  std::optional<std::string> start = r.optionalText("start");
  a.records = r.recordList("records", activitySampleFromJson);
  // laps is read only when the key exists, so an object without it decodes with no laps.
  if (json.is_object() && json.contains("laps")) a.laps = r.recordList("laps", lapFromJson);
  a.localOffsetS = wholeSeconds(r, "localOffsetS", false);
  a.totals = r.optionalRecord("totals", totalsFromJson);
  // 18 hours is 64800 seconds. Larger offsets fail only after all fields have been read.
  if (a.localOffsetS && (*a.localOffsetS > 18 * 3600 || *a.localOffsetS < -18 * 3600)) {
    r.fail("invalid field `localOffsetS`: more than 18 hours");
  }
  // start is parsed only while the reader is still ok, so the message finish reports stays that of
  // the earliest failure.
  if (r.ok() && start) {
    a.start = parseDateTime(*start);
    if (!a.start) r.fail("invalid field `start`: expected a date-time text");
  }
  return r.finish(std::move(a));
}

}  // namespace tarvolen::decoding
