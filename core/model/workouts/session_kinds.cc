/*
 * Keeps one row per session kind with its JSON key, display name and quality flag, in enum order,
 * so lookups by kind index the row directly while parsing scans the keys.
 */
#include "core/model/workouts/session_kinds.h"

#include "core/enum_table.h"

namespace tarvolen::model {

namespace {
struct KindInfo {
  SessionKind kind;
  std::string_view key;
  std::string_view name;
  bool quality;
};

// In the order of the enum.
constexpr KindInfo kKinds[] = {
    {SessionKind::Easy, "easy", "Easy", false},
    {SessionKind::Recovery, "recovery", "Recovery run", false},
    {SessionKind::Strides, "strides", "Easy + strides", false},
    {SessionKind::Long, "long", "Long run", false},
    {SessionKind::MediumLong, "mediumLong", "Medium-long run", false},
    {SessionKind::Intervals, "intervals", "Intervals", true},
    {SessionKind::Threshold, "threshold", "Threshold", true},
    {SessionKind::MarathonPace, "marathonPace", "Marathon pace", true},
    {SessionKind::HalfMarathonPace, "halfMarathonPace", "Half-marathon pace", true},
    {SessionKind::Repetitions, "repetitions", "Repetitions", true},
    {SessionKind::Hills, "hills", "Hill repeats", true},
    {SessionKind::HillSprints, "hillSprints", "Easy + hill sprints", false},
    {SessionKind::Fartlek, "fartlek", "Fartlek", true},
    {SessionKind::Progression, "progression", "Progression run", true},
    {SessionKind::Test, "test", "Fitness test", true},
    {SessionKind::Race, "race", "Race", true},
    {SessionKind::Gym, "gym", "Gym", false},
    {SessionKind::Ride, "ride", "Ride", false},
    {SessionKind::Commute, "commute", "Commute", false},
};

// Checks at compile time that the table covers the enum and follows its order, which the direct
// indexing in info relies on.
static_assert(std::size(kKinds) == enumCount(SessionKind::Commute) && inEnumOrder(kKinds, &KindInfo::kind));

const KindInfo& info(SessionKind kind) { return kKinds[static_cast<int>(kind)]; }
}  // namespace

std::string_view sessionKindKey(SessionKind kind) { return info(kind).key; }
std::string_view sessionKindName(SessionKind kind) { return info(kind).name; }

// Linear scan with exact matching; an unknown key gives no kind.
std::optional<SessionKind> parseSessionKind(std::string_view key) {
  for (const KindInfo& k : kKinds)
    if (k.key == key) return k.kind;
  return std::nullopt;
}

// Read from the table: hills count as quality, while hill sprints and the easy kinds do not.
bool isQualityKind(SessionKind kind) { return info(kind).quality; }

// Race, gym, ride and commute return false; every other kind, the test included, is built from
// steps.
bool isBuildableRunKind(SessionKind kind) {
  switch (kind) {
    case SessionKind::Race:
    case SessionKind::Gym:
    case SessionKind::Ride:
    case SessionKind::Commute:
      return false;
    default:
      return true;
  }
}

}  // namespace tarvolen::model
