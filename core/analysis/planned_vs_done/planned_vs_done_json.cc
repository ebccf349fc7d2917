/*
 * Writes the planned-vs-done records as JSON. Optional members become null, zones and kinds are
 * written by their keys, and pace ranges carry formatted text beside their numbers. Splits and
 * trace points are streamed with JsonText instead of being built as a Json value.
 */
#include "core/analysis/planned_vs_done/planned_vs_done_json.h"

#include "core/json_text.h"
#include "core/records/field_writer.h"

namespace tarvolen::planned_vs_done {

using records::nullable;

namespace {

// An absent range is written as null. A present one is written as its fast and slow ends plus the
// text formatPaceRange gives.
Json rangeJson(const std::optional<model::PaceRange>& range) {
  if (!range) return nullptr;
  return Json{{"fast", range->fast}, {"slow", range->slow}, {"text", model::formatPaceRange(*range)}};
}

}  // namespace

Json toJson(const PaceZoneSeconds& seconds) {
  Json j = Json::object();
  // seconds[i] belongs to kPaceZones[i], so the keys come out in that zone order.
  for (std::size_t i = 0; i < kPaceZones.size(); ++i) j[std::string(model::zoneKey(kPaceZones[i]))] = seconds[i];
  return j;
}

Json toJson(const ZoneBoundary& b) {
  // slowS is null for the slowest zone, while fastS is always a number.
  return Json{{"zone", model::zoneKey(b.zone)}, {"slowS", nullable(b.slowS)}, {"fastS", b.fastS}};
}

Json toJson(const StepResult& s) {
  return Json{{"kind", model::stepKindKey(s.kind)},
              {"zone", model::zoneKey(s.zone)},
              {"plannedM", s.plannedM},
              {"plannedS", s.plannedS},
              {"target", rangeJson(s.target)},
              {"lapM", s.lapM},
              {"lapS", s.lapS},
              {"lapPace", nullable(s.lapPace)},
              {"lapHr", nullable(s.lapHr)},
              {"verdict", s.verdict ? Json(verdictKey(*s.verdict)) : Json(nullptr)}};
}

Json toJson(const RunComparison& c) {
  // zones and steps stay null when the comparison has none, which is distinct from an empty array.
  // notes is always an array, possibly empty.
  Json zones(nullptr);
  if (c.zones) {
    zones = Json::array();
    for (const ZoneComparison& z : *c.zones)
      zones.push_back(Json{{"zone", model::zoneKey(z.zone)}, {"plannedS", z.plannedS}, {"doneS", z.doneS}});
  }
  Json steps(nullptr);
  if (c.steps) {
    steps = Json::array();
    for (const StepResult& s : *c.steps) steps.push_back(toJson(s));
  }
  Json notes = Json::array();
  for (const Note& n : c.notes) notes.push_back(Json{{"kind", noteKindKey(n.kind)}, {"text", n.text}});
  return Json{{"qualityZone", c.qualityZone ? Json(model::zoneKey(*c.qualityZone)) : Json(nullptr)},
              {"planned",
               {{"km", c.planned.km}, {"durationS", c.planned.durationS}, {"load", c.planned.load},
                {"qualityS", c.planned.qualityS}}},
              {"done",
               {{"km", c.done.km}, {"durationS", c.done.durationS}, {"load", c.done.load},
                {"qualityS", nullable(c.done.qualityS)}}},
              {"zones", std::move(zones)},
              {"steps", std::move(steps)},
              {"notes", std::move(notes)},
              {"qualityRowLabel", c.qualityRowLabel}};
}

std::string toJsonText(std::span<const Split> splits) {
  JsonText out;
  out.beginArray();
  for (const Split& s : splits) {
    // Only the index is written as an integer. Each object is opened and closed within one pass of
    // the loop.
    out.beginObject().key("index").integer(s.index).key("distanceM").number(s.distanceM);
    out.key("timeS").number(s.timeS).key("paceSPerKm").number(s.paceSPerKm).key("avgHr").number(s.avgHr);
    out.key("elevGainM").number(s.elevGainM).endObject();
  }
  out.endArray();
  return out.take();
}

std::string toJsonText(std::span<const TracePoint> trace) {
  JsonText out;
  out.beginArray();
  for (const TracePoint& p : trace) {
    // Each trace point becomes one object holding km, t, pace and hr.
    out.beginObject().key("km").number(p.km).key("t").number(p.t);
    out.key("pace").number(p.pace).key("hr").number(p.hr).endObject();
  }
  out.endArray();
  return out.take();
}

}  // namespace tarvolen::planned_vs_done
