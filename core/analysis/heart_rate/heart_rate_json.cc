/*
 * Turns heart-rate records into the camelCase JSON the dispatcher returns, and reads threshold
 * tests and metrics caches back from JSON. Zone and band maps are keyed by zoneId and bandKey in
 * table order, and the readers report their first fault as text.
 */
#include "core/analysis/heart_rate/heart_rate_json.h"

#include "core/args/args.h"
#include "core/numbers/rounding.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::heart_rate {

Json toJson(const ThresholdTest& t) {
  return Json{{"date", t.date}, {"activityId", t.activityId}, {"name", t.name}, {"lthr", t.lthr}, {"distanceM", t.distanceM}};
}

Json toJson(const MeasuredMaxHr& m) {
  return Json{{"bpm", m.bpm}, {"activityId", m.activityId}, {"date", m.date}, {"name", m.name}};
}

Json toJson(const ZoneSeconds& seconds) {
  Json j = Json::object();
  // Indexes seconds by the zone's enum value, so ZoneSeconds must follow the HrZone order Z1…Z5c.
  for (HrZone z : kHrZones) j[std::string(zoneId(z))] = seconds[static_cast<int>(z)];
  return j;
}

Json toJson(const std::array<ZoneRow, kZoneCount>& table) {
  Json out = Json::array();
  for (const ZoneRow& row : table)
    out.push_back(Json{{"id", zoneId(row.zone)}, {"label", zoneLabel(row.zone)}, {"lo", row.lo},
                       {"hi", records::nullable(row.hi)}});
  return out;
}

Json bandsJson(const BandSeconds& seconds) {
  Json j = Json::object();
  for (Band b : kBands) j[std::string(bandKey(b))] = seconds[static_cast<int>(b)];
  return j;
}

std::expected<ThresholdTest, std::string> thresholdTestFromJson(const Json& json) {
  records::FieldReader r(json);
  ThresholdTest t;
  t.date = r.text("date");
  t.activityId = r.optionalText("activityId").value_or("");
  t.name = r.optionalText("name").value_or("");
  double lthr = r.number("lthr");
  t.distanceM = r.optionalNumber("distanceM").value_or(0);
  // Checked only when the fields read. NaN fails too because the test is negated, and 1000 or
  // above is not taken as a heart rate.
  if (r.ok() && !(lthr > 0 && lthr < 1000)) r.fail("invalid field `lthr`: expected a heart rate");
  // Rounded half up, so 168.5 becomes 169; left at 0 when any field failed.
  t.lthr = r.ok() ? static_cast<int>(numbers::roundHalfUp(lthr)) : 0;
  return r.finish(std::move(t));
}

std::expected<MetricsCache, std::string> metricsCacheArg(const Json& args, std::string_view key) {
  const Json& value = arg::valueOf(args, key);
  MetricsCache cache;
  // Null or missing gives an empty cache; the first bad record stops the read, and the message
  // names its id.
  if (value.is_null()) return cache;
  if (!value.is_object()) return std::unexpected(std::string(key) + " must be an object of metrics records");
  cache.reserve(value.size());
  for (const auto& [id, record] : value.items()) {
    auto m = analysedMetricsFromJson(record);
    if (!m) return std::unexpected("invalid field `" + std::string(key) + "` item " + id + ": " + m.error());
    cache.emplace(id, std::move(*m));
  }
  return cache;
}

}  // namespace tarvolen::heart_rate
