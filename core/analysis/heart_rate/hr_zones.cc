/*
 * Defines seven heart-rate zones as starting shares of LTHR, each tied to an id, a label and an
 * intensity band. From one LTHR it derives the bpm zone starts, the zone lookup and the zone
 * table. zoneStarts is the base of the others: zoneTable turns the starts into lo/hi rows, and
 * zoneOf searches them.
 */
#include "core/analysis/heart_rate/hr_zones.h"

#include <string>

#include "core/numbers/rounding.h"

namespace tarvolen::heart_rate {

namespace {

struct ZoneInfo {
  std::string_view id;
  double share;
  std::string_view label;
  Band band;
};

// The order must match HrZone, since info indexes by the enum value. Z1's share of 0 is never
// used, as zoneStarts leaves its start at 0.
constexpr std::array<ZoneInfo, kZoneCount> kZoneInfo = {{
    {"Z1", 0, "< 85 %", Band::Easy},
    {"Z2", 0.85, "85\u201389 %", Band::Easy},
    {"Z3", 0.90, "90\u201394 %", Band::Moderate},
    {"Z4", 0.95, "95\u201399 %", Band::Moderate},
    {"Z5a", 1.00, "100\u2013102 %", Band::Moderate},
    {"Z5b", 1.03, "103\u2013106 %", Band::Hard},
    {"Z5c", 1.07, "> 106 %", Band::Hard},
}};

const ZoneInfo& info(HrZone zone) { return kZoneInfo[static_cast<int>(zone)]; }

}  // namespace

std::string_view zoneId(HrZone zone) { return info(zone).id; }
std::string_view zoneLabel(HrZone zone) { return info(zone).label; }
double zoneShare(HrZone zone) { return info(zone).share; }
Band zoneBand(HrZone zone) { return info(zone).band; }

std::string_view bandKey(Band band) {
  switch (band) {
    case Band::Easy: return "easy";
    case Band::Moderate: return "moderate";
    case Band::Hard: return "hard";
  }
  return "easy";
}

std::string_view bandLabel(Band band) {
  switch (band) {
    case Band::Easy: return "Easy";
    case Band::Moderate: return "Moderate";
    case Band::Hard: return "Hard";
  }
  return "Easy";
}

ZoneStarts zoneStarts(double lthr) {
  ZoneStarts starts{};
  // 0.85 × 170 is 144.49999… in binary: clean the product before rounding so
  // a start that is a half on paper rounds up as it does on paper.
  for (int i = 1; i < kZoneCount; ++i)
    starts[i] = static_cast<int>(numbers::roundHalfUp(numbers::roundToDecimals(kZoneInfo[i].share * lthr, 6)));
  return starts;
}

HrZone zoneOf(double bpm, const ZoneStarts& starts) {
  // Searches from Z5c down, so the first start reached is the highest. With LTHR 170 (starts 145,
  // 153, 162, 170, 175, 182), 160 bpm lands in Z3.
  for (int i = kZoneCount - 1; i > 0; --i)
    if (bpm >= starts[i]) return kHrZones[i];
  return HrZone::Z1;
}

std::array<ZoneRow, kZoneCount> zoneTable(double lthr, std::optional<double> maxHr) {
  ZoneStarts starts = zoneStarts(lthr);
  std::array<ZoneRow, kZoneCount> rows{};
  for (int i = 0; i < kZoneCount; ++i) {
    rows[i].zone = kHrZones[i];
    rows[i].lo = starts[i];
    // Each row ends one below the next start, so LTHR 170 gives Z4 162–169. Z5c ends at the
    // rounded maximum or stays open.
    if (i + 1 < kZoneCount) rows[i].hi = starts[i + 1] - 1;
    else if (maxHr) rows[i].hi = static_cast<int>(numbers::roundHalfUp(*maxHr));
  }
  return rows;
}

std::string zoneBpmText(const ZoneRow& row, const std::array<ZoneRow, kZoneCount>& table) {
  if (row.zone == HrZone::Z1) return "< " + std::to_string(table[1].lo);
  if (!row.hi) return std::to_string(row.lo) + "+";
  return std::to_string(row.lo) + "\u2013" + std::to_string(*row.hi);
}

}  // namespace tarvolen::heart_rate
