#pragma once
// Heart-rate zones as shares of the threshold heart rate (LTHR), their
// intensity bands, and the zone table of one LTHR.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::heart_rate {

enum class HrZone { Z1, Z2, Z3, Z4, Z5a, Z5b, Z5c };
inline constexpr int kZoneCount = 7;
inline constexpr std::array<HrZone, kZoneCount> kHrZones = {HrZone::Z1,  HrZone::Z2,  HrZone::Z3, HrZone::Z4,
                                                             HrZone::Z5a, HrZone::Z5b, HrZone::Z5c};

enum class Band { Easy, Moderate, Hard };
inline constexpr std::array<Band, 3> kBands = {Band::Easy, Band::Moderate, Band::Hard};

std::string_view zoneId(HrZone zone);  // "Z1" … "Z5c"
std::string_view zoneLabel(HrZone zone);  // "< 85 %", "85–89 %", …, "> 106 %"
double zoneShare(HrZone zone);  // where the zone starts, as a share of LTHR
Band zoneBand(HrZone zone);
std::string_view bandKey(Band band);  // "easy", "moderate", "hard"
std::string_view bandLabel(Band band);  // "Easy", "Moderate", "Hard"

// Where each zone starts at an LTHR: round(share × LTHR), Z1 at 0.
using ZoneStarts = std::array<int, kZoneCount>;
ZoneStarts zoneStarts(double lthr);

// The highest zone whose start the heart rate reaches (Z1 when none).
HrZone zoneOf(double bpm, const ZoneStarts& starts);

struct ZoneRow {
  HrZone zone = HrZone::Z1;
  int lo = 0;
  std::optional<int> hi;  // one below the next start; Z5c: the maximum heart rate, or none
};

std::array<ZoneRow, kZoneCount> zoneTable(double lthr, std::optional<double> maxHr);

// The bpm column of the zones table: "< 145" for Z1, "145–152", or "182+"
// when the zone has no end.
std::string zoneBpmText(const ZoneRow& row, const std::array<ZoneRow, kZoneCount>& table);

}  // namespace tarvolen::heart_rate
