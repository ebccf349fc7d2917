/*
 * Maps a planned pace zone to a heart-rate range read off the LTHR zone table. It also classifies
 * an easy/moderate/hard split of seconds into a training shape and gives the shape each block kind
 * asks for. shapeKey and shapeLabel give the key and display label the JSON adapters send.
 */
#include "core/analysis/heart_rate/hr_guide.h"

#include <string>

#include "core/analysis/heart_rate/hr_zones.h"

namespace tarvolen::heart_rate {

namespace {

// Moderate plus hard under 5 % of all time counts as an easy distribution.
constexpr double kEasyShareBelow = 0.05;

struct GuideZones {
  HrZone from;
  HrZone to;
};

std::optional<GuideZones> guideZones(model::Zone zone) {
  switch (zone) {
    case model::Zone::Jog: return GuideZones{HrZone::Z1, HrZone::Z1};
    case model::Zone::E: return GuideZones{HrZone::Z1, HrZone::Z2};
    case model::Zone::M: return GuideZones{HrZone::Z3, HrZone::Z4};
    case model::Zone::H:
    case model::Zone::T: return GuideZones{HrZone::Z4, HrZone::Z5a};
    default: return std::nullopt;
  }
}

}  // namespace

HrGuide hrGuide(model::Zone paceZone, double lthr) {
  std::optional<GuideZones> zones = guideZones(paceZone);
  if (!zones) return {std::nullopt, std::nullopt, "by pace"};
  // No maximum heart rate is passed, since no guide ends in Z5c and so the open end of the table
  // is never read.
  auto table = zoneTable(lthr, std::nullopt);
  HrGuide g;
  // Z5a and below always end one below the next zone's start.
  g.hi = table[static_cast<int>(zones->to)].hi;
  // Ranges starting at Z1 keep lo empty and read as an upper bound. At LTHR 170, E gives hi 152
  // and "< 153 bpm", while M gives "153–169 bpm".
  if (zones->from != HrZone::Z1) g.lo = table[static_cast<int>(zones->from)].lo;
  g.text = g.lo ? std::to_string(*g.lo) + "\u2013" + std::to_string(*g.hi) + " bpm"
                : "< " + std::to_string(*g.hi + 1) + " bpm";
  return g;
}

std::string_view shapeKey(Shape shape) {
  switch (shape) {
    case Shape::Easy: return "easy";
    case Shape::Pyramidal: return "pyramidal";
    case Shape::Polarized: return "polarized";
    case Shape::Threshold: return "threshold";
  }
  return "easy";
}

std::string_view shapeLabel(Shape shape) {
  switch (shape) {
    case Shape::Easy: return "mostly easy";
    case Shape::Pyramidal: return "pyramidal";
    case Shape::Polarized: return "polarized";
    case Shape::Threshold: return "threshold-heavy";
  }
  return "mostly easy";
}

std::optional<Shape> intensityShape(double easyS, double moderateS, double hardS) {
  double total = easyS + moderateS + hardS;
  if (!(total > 0)) return std::nullopt;
  // Take easy 80, moderate 10 and hard 10: 20 % is not easy, moderate is below easy, and hard does
  // not exceed moderate, so the result is Pyramidal. The easy test must come first.
  if ((moderateS + hardS) / total < kEasyShareBelow) return Shape::Easy;
  if (moderateS >= easyS) return Shape::Threshold;
  if (hardS > moderateS) return Shape::Polarized;
  return Shape::Pyramidal;
}

std::optional<Shape> calledForShape(std::optional<model::BlockKind> kind) {
  if (!kind) return std::nullopt;
  using model::BlockKind;
  switch (*kind) {
    case BlockKind::Recovery:
    case BlockKind::ReturnToRun:
    case BlockKind::OffSeason: return Shape::Easy;
    case BlockKind::Speed: return Shape::Polarized;
    case BlockKind::Base:
    case BlockKind::Volume:
    case BlockKind::Build:
    case BlockKind::Maintenance:
    case BlockKind::Threshold:
    case BlockKind::Taper: return Shape::Pyramidal;
    default: return std::nullopt;
  }
}

}  // namespace tarvolen::heart_rate
