#pragma once
// The training zones a workout step runs in, with their keys, labels and the
// short forms used in session titles.
#include <array>
#include <optional>
#include <string_view>

#include "core/enum_table.h"

namespace tarvolen::model {

enum class Zone { E, M, H, T, I, R, Jog, Test, Hill };

inline constexpr std::array<Zone, 9> kAllZones = {Zone::E, Zone::M,    Zone::H,    Zone::T,   Zone::I,
                                                  Zone::R, Zone::Jog, Zone::Test, Zone::Hill};
static_assert(kAllZones.size() == enumCount(Zone::Hill));

// The zone's key as written in JSON: "E", "M", "H", "T", "I", "R", "jog", "test", "hill".
std::string_view zoneKey(Zone zone);
// "Easy", "Marathon", …, "Uphill (by effort)".
std::string_view zoneLabel(Zone zone);
// The form used in titles: "E", "MP", "HMP", "T", "I", "R", "jog", "all-out", "uphill".
std::string_view zoneShort(Zone zone);
std::optional<Zone> parseZone(std::string_view key);

// Zones whose work counts as quality: every zone but `E` and `jog`.
bool isQualityZone(Zone zone);

// The group a zone's minutes are counted in for summaries and charts.
enum class ZoneGroup { Speed, Threshold, Marathon, Endurance };

ZoneGroup zoneGroup(Zone zone);
// "speed", "threshold", "marathon", "endurance".
std::string_view zoneGroupKey(ZoneGroup group);
// "VO2max & speed", "Threshold", "Race pace", "Aerobic endurance".
std::string_view zoneGroupName(ZoneGroup group);
// The name inside running text: "VO2max & speed", "threshold", "race pace", "aerobic endurance".
std::string_view zoneGroupRunningName(ZoneGroup group);

}  // namespace tarvolen::model
