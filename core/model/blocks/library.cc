/*
 * Holds the fixed catalogue of block templates, together with the lookups, the block builder and
 * the JSON writer that read it. Entries are aggregate-initialised positionally, so their values
 * follow BlockTemplate's field order. Lookups scan the table in order, so the position of an entry
 * decides which one a lookup finds.
 */
#include "core/model/blocks/library.h"

#include "core/json.h"
#include "core/model/number_json.h"
#include "core/records/plan_json.h"

namespace tarvolen::model {

// Two run entries share the Recovery kind, so templateForKind finds run-recovery and the short one
// is reachable only by id. The taper ramps down, so scaling a previous 80 km gives start 80 and
// peak 80 × 45 ÷ 70 ≈ 51.4, rounded to 50.
const std::array<BlockTemplate, 13> kBlockTemplates = {{
    {"run-recovery", Lane::Run, BlockKind::Recovery, "Recovery",
     "Easy running only after a marathon; volume rebuilds gradually over 2–4 weeks.", 3, 1, 6, 20, 40,
     std::nullopt, 1},
    {"run-recovery-short", Lane::Run, BlockKind::Recovery, "Short recovery",
     "After a 5K–half marathon: about a week (two after a half) of easy running before training resumes.", 1, 1, 2,
     30, 40, std::nullopt, 1},
    {"run-return", Lane::Run, BlockKind::ReturnToRun, "Return to run",
     "After an injury or a long break: short easy runs, frequency before duration, no quality until 3+ weeks "
     "pain-free. Not medical advice.",
     4, 3, 8, 15, 35, std::nullopt, 1},
    {"run-base", Lane::Run, BlockKind::Base, "Aerobic base",
     "Mostly easy running plus strides; rebuilds frequency and volume.", 9, 4, 16, 45, 65, 4, 0.8},
    {"run-volume", Lane::Run, BlockKind::Volume, "Aerobic volume",
     "Higher easy volume and longer long runs; raises the endurance ceiling before a build.", 12, 6, 16, 60, 80, 4,
     0.8},
    {"run-maintenance", Lane::Run, BlockKind::Maintenance, "Run maintenance",
     "Hold running fitness while another sport has priority.", 8, 2, 16, 45, 50, std::nullopt, 1},
    {"run-speed", Lane::Run, BlockKind::Speed, "Speed / VO2max",
     "Repetitions and intervals at mile–5K pace on moderate volume; good after a marathon season or when speed is "
     "the limiter.",
     8, 6, 10, 50, 60, 3, 0.8},
    {"run-threshold", Lane::Run, BlockKind::Threshold, "Threshold",
     "Two controlled threshold sessions a week plus a long run (Norwegian-style, sub-threshold for amateurs); raises "
     "the pace you can hold for an hour.",
     8, 6, 10, 55, 70, 4, 0.8},
    {"run-build", Lane::Run, BlockKind::Build, "Marathon build",
     "Marathon-specific build: long runs, marathon-pace work, peak volume.", 16, 10, 20, 70, 100, 4, 0.8},
    {"run-taper", Lane::Run, BlockKind::Taper, "Taper", "Volume drops, intensity stays; ends on race day.", 2, 1, 3,
     70, 45, std::nullopt, 1},
    {"run-off", Lane::Run, BlockKind::OffSeason, "Off-season", "Unstructured, low-volume running; a planned mental break.",
     3, 1, 8, 25, 25, std::nullopt, 1},
    {"ride-block", Lane::Ride, BlockKind::Cycling, "Cycling block",
     "Longer rides on top of the commute, building towards a sportive.", 12, 4, 20, 80, 220, 4, 0.7},
    {"ride-maintenance", Lane::Ride, BlockKind::CyclingMaintenance, "Cycling maintenance",
     "One weekend ride on top of the commute.", 8, 2, 26, 60, 60, std::nullopt, 1},
}};

const BlockTemplate* templateById(std::string_view id) {
  for (const auto& t : kBlockTemplates)
    if (t.id == id) return &t;
  return nullptr;
}

// The first entry with the lane and kind wins; later duplicates are never returned.
const BlockTemplate* templateForKind(Lane lane, BlockKind kind) {
  for (const auto& t : kBlockTemplates)
    if (t.lane == lane && t.kind == kind) return &t;
  return nullptr;
}

// Only the id, start and template values are set; every other field keeps records::Block's
// default.
records::Block blockFromTemplate(const BlockTemplate& t, std::string id, std::string startWeek) {
  records::Block b;
  b.id = std::move(id);
  b.lane = std::string(laneKey(t.lane));
  b.kind = std::string(blockKindKey(t.kind));
  b.name = std::string(t.name);
  // Stored as the text passed in, without being checked here.
  b.startWeek = std::move(startWeek);
  b.weeks = t.weeks;
  b.startKm = t.startKm;
  b.peakKm = t.peakKm;
  b.cutbackEvery = t.cutbackEvery;
  b.cutbackFactor = t.cutbackFactor;
  return b;
}

// Unlike blockFromTemplate, this also writes the description and the min and max weeks; a missing
// cutback rule becomes JSON null.
Json toJson(const BlockTemplate& t) {
  Json j = Json::object();
  j["id"] = std::string(t.id);
  j["lane"] = std::string(laneKey(t.lane));
  j["kind"] = std::string(blockKindKey(t.kind));
  j["name"] = std::string(t.name);
  j["description"] = std::string(t.description);
  j["weeks"] = t.weeks;
  j["minWeeks"] = t.minWeeks;
  j["maxWeeks"] = t.maxWeeks;
  j["startKm"] = numberJson(t.startKm);
  j["peakKm"] = numberJson(t.peakKm);
  j["cutbackEvery"] = t.cutbackEvery ? Json(*t.cutbackEvery) : Json(nullptr);
  j["cutbackFactor"] = numberJson(t.cutbackFactor);
  return j;
}

}  // namespace tarvolen::model
