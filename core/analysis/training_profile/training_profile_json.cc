/*
 * Converts profile results to JSON and reads block effects and quality forecasts back. Week doses,
 * block effects and forecasts are written once as `JsonText`, and their `Json` form is obtained by
 * parsing that text, so both forms share one key layout. The readers accept that layout, giving
 * optional fields defaults. `toJson(TrainingProfile)` writes full items for the ranking and the
 * limiter rather than their indexes.
 */
#include "core/analysis/training_profile/training_profile_json.h"

#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::profile {

using records::nullable;

namespace {

Json itemJson(const ProfileItem& i) {
  // An item without a percentage writes `pct` as null.
  return {{"area", qualityKey(i.area)}, {"label", i.label},       {"shown", i.shown},   {"needed", i.needed},
          {"pct", nullable(i.pct)},     {"evidence", i.evidence}, {"advice", i.advice}};
}

Json levelJson(const QualityLevel& l) {
  return {{"pct", nullable(l.pct)}, {"shown", l.shown}, {"date", nullable(l.date)}};
}

// Inverse of `effectKey` over the three effects. An unknown word gives none.
std::optional<Effect> effectFromKey(std::string_view key) {
  for (Effect e : {Effect::Develop, Effect::Maintain, Effect::Fade})
    if (effectKey(e) == key) return e;
  return std::nullopt;
}

// Every field is optional: missing numbers read as 0 and a missing week start as empty text.
// `finish` returns the doses or the reader's error.
std::expected<WeekDoses, std::string> dosesFromJson(const Json& json) {
  records::FieldReader r(json);
  WeekDoses d;
  d.weekStart = r.optionalText("weekStart").value_or("");
  d.vo2Min = r.optionalNumber("vo2Min").value_or(0);
  d.repMin = r.optionalNumber("repMin").value_or(0);
  d.gymMin = r.optionalNumber("gymMin").value_or(0);
  d.thresholdMin = r.optionalNumber("thresholdMin").value_or(0);
  d.mpMin = r.optionalNumber("mpMin").value_or(0);
  d.longestMin = r.optionalNumber("longestMin").value_or(0);
  d.runKm = r.optionalNumber("runKm").value_or(0);
  d.rideKm = r.optionalNumber("rideKm").value_or(0);
  return r.finish(std::move(d));
}

// `date`, `lo` and `hi` are all required.
std::expected<ForecastPoint, std::string> pointFromJson(const Json& json) {
  records::FieldReader r(json);
  ForecastPoint p;
  p.date = r.text("date");
  p.lo = r.number("lo");
  p.hi = r.number("hi");
  return r.finish(std::move(p));
}

}  // namespace

Json toJson(const TrainingProfile& p) {
  Json items = Json::array(), ranked = Json::array(), key = Json::array();
  for (const ProfileItem& i : p.items) items.push_back(itemJson(i));
  // Repeats each ranked item's full JSON rather than its index. The limiter below does the same.
  for (std::size_t i : p.ranked) ranked.push_back(itemJson(p.items[i]));
  for (Quality q : p.key) key.push_back(qualityKey(q));
  return {{"items", std::move(items)},
          {"ranked", std::move(ranked)},
          {"key", std::move(key)},
          {"limiter", p.limiter ? itemJson(p.items[*p.limiter]) : Json(nullptr)},
          {"runsWithMetrics", p.runsWithMetrics},
          {"runsWithoutMetrics", p.runsWithoutMetrics}};
}

Json toJson(const QualityLevels& l) { return {{"vo2max", levelJson(l.vo2max)}, {"speed", levelJson(l.speed)}}; }

namespace {

// The JSON of a record from its one text form.
template <class Record>
Json viaText(const Record& record) {
  // Writes the record as text and parses it again, so the `Json` form matches the text form
  // exactly, at the cost of one parse per call.
  JsonText out;
  write(out, record);
  return Json::parse(out.str());
}

}  // namespace

void write(JsonText& out, const WeekDoses& d) {
  out.beginObject();
  out.key("weekStart").text(d.weekStart);
  out.key("vo2Min").number(d.vo2Min);
  out.key("repMin").number(d.repMin);
  out.key("gymMin").number(d.gymMin);
  out.key("thresholdMin").number(d.thresholdMin);
  out.key("mpMin").number(d.mpMin);
  out.key("longestMin").number(d.longestMin);
  out.key("runKm").number(d.runKm);
  out.key("rideKm").number(d.rideKm);
  out.endObject();
}

Json toJson(const WeekDoses& d) { return viaText(d); }

void write(JsonText& out, const BlockEffect& e) {
  out.beginObject();
  out.key("block");
  // An effect without a block writes null. `blockEffectFromJson` reads no block, so an effect read
  // back has none.
  if (e.block) {
    out.beginObject();
    out.key("id").text(e.block->id);
    out.key("name").text(e.block->name);
    out.key("kind").text(e.block->kind);
    out.endObject();
  } else {
    out.null();
  }
  out.key("from").text(e.from);
  out.key("to").text(e.to);
  out.key("weeks").integer(e.weeks);
  out.key("avg");
  write(out, e.avg);
  out.key("effect").beginObject();
  // `e.effect` is indexed in `kQualities` order, so position i is written under that quality's
  // key.
  for (std::size_t i = 0; i < kQualities.size(); ++i) out.key(qualityKey(kQualities[i])).text(effectKey(e.effect[i]));
  out.endObject();
  out.key("focus").beginArray();
  for (Quality q : e.focus) out.text(qualityKey(q));
  out.endArray();
  out.key("volumeHeld").raw(e.volumeHeld ? "true" : "false");
  out.endObject();
}

Json toJson(const BlockEffect& e) { return viaText(e); }

void write(JsonText& out, const QualityForecast& f) {
  out.beginObject();
  out.key("quality").text(qualityKey(f.quality));
  out.key("start").number(f.start);
  out.key("points").beginArray();
  for (const ForecastPoint& p : f.points) {
    out.beginObject();
    out.key("date").text(p.date);
    out.key("lo").number(p.lo);
    out.key("hi").number(p.hi);
    out.endObject();
  }
  out.endArray();
  out.endObject();
}

Json toJson(const QualityForecast& f) { return viaText(f); }

std::expected<BlockEffect, std::string> blockEffectFromJson(const Json& json) {
  records::FieldReader r(json);
  BlockEffect e;
  // `from` and `volumeHeld` are optional, while `to` and `weeks` are required. `weeks` is
  // truncated to a whole number.
  e.from = r.optionalText("from").value_or("");
  e.to = r.text("to");
  e.weeks = static_cast<int>(r.number("weeks"));
  e.volumeHeld = r.optionalBoolean("volumeHeld").value_or(false);
  std::optional<WeekDoses> avg = r.optionalRecord("avg", dosesFromJson);
  // The reader's errors are checked before `avg` is used. A missing `avg` keeps the default doses.
  if (!r.ok()) return std::unexpected(r.error());
  if (avg) e.avg = *avg;
  // Qualities absent from `effect`, or a missing `effect` object, read as maintain.
  e.effect.fill(Effect::Maintain);
  if (json.contains("effect")) {
    const Json& effects = json["effect"];
    if (!effects.is_object()) return std::unexpected("invalid field `effect`: expected an object of effect words");
    for (const auto& [key, value] : effects.items()) {
      std::optional<Quality> q = qualityFromKey(key);
      std::optional<Effect> word = value.is_string() ? effectFromKey(value.get<std::string>()) : std::nullopt;
      if (!q || !word) return std::unexpected("invalid field `effect`: expected quality keys and develop, maintain or fade");
      e.effect[static_cast<int>(*q)] = *word;
    }
  }
  return e;
}

std::expected<QualityForecast, std::string> qualityForecastFromJson(const Json& json) {
  records::FieldReader r(json);
  QualityForecast f;
  f.points = r.recordList("points", pointFromJson);
  // `start` may be absent, and the forecast then has no start level.
  f.start = r.optionalNumber("start");
  return r.finish(std::move(f));
}

}  // namespace tarvolen::profile
