/*
 * Maps each training zone to its JSON key, label and title form through one table, and sorts zones
 * into the four groups used for summaries. Lookups index the table by the zone's enum value, so
 * the table's order is what ties each zone to its strings. parseZone goes the other way by
 * scanning the keys. The group functions are plain switches, each with a fallback after the
 * switch.
 */
#include "core/model/workouts/zones.h"

#include "core/enum_table.h"

namespace tarvolen::model {

namespace {
struct ZoneInfo {
  Zone zone;
  std::string_view key;
  std::string_view label;
  std::string_view shortForm;
};

constexpr ZoneInfo kZones[] = {
    {Zone::E, "E", "Easy", "E"},
    {Zone::M, "M", "Marathon", "MP"},
    {Zone::H, "H", "Half marathon", "HMP"},
    {Zone::T, "T", "Threshold", "T"},
    {Zone::I, "I", "Interval", "I"},
    {Zone::R, "R", "Repetition", "R"},
    {Zone::Jog, "jog", "Jog", "jog"},
    {Zone::Test, "test", "Test (all-out)", "all-out"},
    {Zone::Hill, "hill", "Uphill (by effort)", "uphill"},
};

// info() indexes kZones by the enum's integer value, so a reordered or missing row would give
// another zone's strings. This check compares the table's length with Zone::Hill's count and its
// order by the zone field, and fails the build instead.
static_assert(std::size(kZones) == enumCount(Zone::Hill) && inEnumOrder(kZones, &ZoneInfo::zone));

const ZoneInfo& info(Zone zone) { return kZones[static_cast<int>(zone)]; }
}  // namespace

std::string_view zoneKey(Zone zone) { return info(zone).key; }
std::string_view zoneLabel(Zone zone) { return info(zone).label; }
std::string_view zoneShort(Zone zone) { return info(zone).shortForm; }

// Exact, case-sensitive match on the key: "jog" parses, while "Jog" and "e" give none.
std::optional<Zone> parseZone(std::string_view key) {
  for (const ZoneInfo& z : kZones)
    if (z.key == key) return z.zone;
  return std::nullopt;
}

// Test and Hill count as quality as well.
bool isQualityZone(Zone zone) { return zone != Zone::E && zone != Zone::Jog; }

ZoneGroup zoneGroup(Zone zone) {
  switch (zone) {
    case Zone::E:
    case Zone::Jog:
      return ZoneGroup::Endurance;
    case Zone::M:
      return ZoneGroup::Marathon;
    case Zone::H:
    case Zone::T:
      return ZoneGroup::Threshold;
    case Zone::I:
    case Zone::R:
    case Zone::Test:
    case Zone::Hill:
      return ZoneGroup::Speed;
  }
  // Reached only for a value outside the enumerators, such as a cast integer. The fallbacks of the
  // three name functions below work the same way.
  return ZoneGroup::Endurance;
}

std::string_view zoneGroupKey(ZoneGroup group) {
  switch (group) {
    case ZoneGroup::Speed:
      return "speed";
    case ZoneGroup::Threshold:
      return "threshold";
    case ZoneGroup::Marathon:
      return "marathon";
    case ZoneGroup::Endurance:
      return "endurance";
  }
  return "endurance";
}

std::string_view zoneGroupName(ZoneGroup group) {
  switch (group) {
    case ZoneGroup::Speed:
      return "VO2max & speed";
    case ZoneGroup::Threshold:
      return "Threshold";
    case ZoneGroup::Marathon:
      return "Race pace";
    case ZoneGroup::Endurance:
      return "Aerobic endurance";
  }
  return "Aerobic endurance";
}

std::string_view zoneGroupRunningName(ZoneGroup group) {
  switch (group) {
    case ZoneGroup::Speed:
      return "VO2max & speed";
    case ZoneGroup::Threshold:
      return "threshold";
    case ZoneGroup::Marathon:
      return "race pace";
    case ZoneGroup::Endurance:
      return "aerobic endurance";
  }
  return "aerobic endurance";
}

}  // namespace tarvolen::model
