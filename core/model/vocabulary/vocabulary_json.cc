/*
 * Builds one JSON object out of the plan model's static tables so the views can read keys, labels,
 * groups and thresholds without keeping their own copies. vocabularyJson calls a file-local
 * builder for each larger list and fills the smaller lists inline. Each builder walks its table in
 * declared order, so every array keeps that order. String views are copied into std::string
 * through text before they go into the JSON.
 */
#include "core/model/vocabulary/vocabulary_json.h"

#include <string>

#include "core/model/number_json.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/lanes.h"
#include "core/model/vocabulary/levels.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/zones.h"

namespace tarvolen::model {

namespace {

// Builds the JSON value from an owned std::string copy of the view rather than from the view
// itself.
Json text(std::string_view s) { return Json(std::string(s)); }

// Keys of the block kinds that pass the predicate, in table order. Gives an empty array when none
// pass. vocabularyJson publishes each kind group this way, as a list of keys.
Json kindsWhere(bool (*keep)(BlockKind)) {
  Json out = Json::array();
  for (const auto& k : kBlockKinds)
    if (keep(k.kind)) out.push_back(text(k.key));
  return out;
}

Json lanesJson() {
  Json out = Json::array();
  for (Lane l : kLanes) out.push_back({{"key", text(laneKey(l))}, {"label", text(laneLabel(l))}});
  return out;
}

Json blockKindsJson() {
  Json out = Json::array();
  for (const auto& k : kBlockKinds) {
    Json j = {{"key", text(k.key)},
              {"lane", text(laneKey(k.lane))},
              {"label", text(k.label)},
              {"colourGroup", text(colourGroupInfo(k.group).key)},
              {"onColour", text(onColourKey(onColour(k.group)))}};
    // An empty check name becomes JSON null rather than an empty string, so a reader can test for
    // its absence.
    j["checkName"] = k.checkName.empty() ? Json(nullptr) : text(k.checkName);
    out.push_back(std::move(j));
  }
  return out;
}

Json distancesJson() {
  Json out = Json::array();
  for (const auto& d : kDistanceClasses) {
    out.push_back({{"key", text(d.key)},
                   {"nominalM", numberJson(d.nominalM)},
                   {"inText", text(d.inText)},
                   {"title", text(d.titleName)},
                   {"levelThresholdsKm", Json::array()},
                   {"longRunTimeCapMin", longRunTimeCapMin(d.cls)}});
    // The thresholds are appended after the object is pushed, through out.back(), into the empty
    // array set above. The long-run cap goes in as returned, without numberJson.
    for (double t : levelThresholds(d.cls)) out.back()["levelThresholdsKm"].push_back(numberJson(t));
  }
  return out;
}

Json levelsJson() {
  Json out = Json::array();
  for (const auto& l : kLevels)
    out.push_back({{"level", l.level},
                   {"name", text(l.name)},
                   {"runsPerWeek", l.defaultRunsPerWeek},
                   {"marathonLongRunCapKm", numberJson(l.marathonLongRunCapKm)}});
  return out;
}

Json sessionKindsJson() {
  Json out = Json::array();
  // Walks the enum by integer value from 0 through Commute inclusive. This covers every kind only
  // while the values start at 0, have no gaps and Commute stays last.
  for (int i = 0; i <= static_cast<int>(SessionKind::Commute); ++i) {
    auto k = static_cast<SessionKind>(i);
    out.push_back({{"key", text(sessionKindKey(k))}, {"name", text(sessionKindName(k))}, {"quality", isQualityKind(k)}});
  }
  return out;
}

Json zonesJson() {
  Json out = Json::array();
  for (Zone z : kAllZones) out.push_back({{"key", text(zoneKey(z))}, {"label", text(zoneLabel(z))}, {"short", text(zoneShort(z))}});
  return out;
}

}  // namespace

Json vocabularyJson() {
  Json v = Json::object();
  v["lanes"] = lanesJson();
  v["blockKinds"] = blockKindsJson();
  Json groups = Json::array();
  for (const auto& g : kColourGroups) groups.push_back({{"key", text(g.key)}, {"legend", text(g.legend)}});
  v["colourGroups"] = std::move(groups);
  // Each group runs a different predicate over the same block-kind table, and each is published as
  // a list of keys.
  v["kindGroups"] = {{"easy", kindsWhere(isEasyKind)},
                     {"focusable", kindsWhere(isFocusableKind)},
                     {"recountedToFocus", kindsWhere(isRecountedToFocus)},
                     {"noGym", kindsWhere(excludesGym)}};
  v["distanceClasses"] = distancesJson();
  v["marathonRaceMinM"] = numberJson(kMarathonRaceMinM);
  Json phases = Json::array();
  for (const auto& p : kPhases) phases.push_back({{"key", text(p.key)}, {"label", text(p.label)}});
  v["phases"] = std::move(phases);
  // Stages are listed by hand rather than from a table, Specific first, then General.
  v["stages"] = {text(stageKey(Stage::Specific)), text(stageKey(Stage::General))};
  Json emphases = Json::array();
  for (const auto& e : kEmphases) emphases.push_back(text(e.key));
  v["emphases"] = std::move(emphases);
  v["noEmphasisLabel"] = text(kNoEmphasisLabel);
  v["levels"] = levelsJson();
  v["sessionKinds"] = sessionKindsJson();
  v["zones"] = zonesJson();
  return v;
}

}  // namespace tarvolen::model
