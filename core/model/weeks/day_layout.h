#pragma once
// Day layouts: which session falls on which weekday and what share of the
// week's run km it takes. A block kind has a default layout; a block focus
// replaces it with a layout by distance and phase, adapted to the focus's
// emphasis and the block's volume level.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/workouts/session_kinds.h"

namespace tarvolen::model {

// The two placeholders a layout may hold instead of a session kind; each
// stands for one of two kinds by week (see resolveSlotType).
enum class SlotPlaceholder {
  ThresholdOrMP,         // threshold in even week indices, marathon pace in odd ones
  IntervalsOrThreshold,  // intervals in even week indices, threshold in odd ones
};

// A slot's session: a session kind or a placeholder.
struct SlotType {
  constexpr SlotType(SessionKind kind) : value(kind) {}
  constexpr SlotType(SlotPlaceholder placeholder) : value(placeholder) {}
  bool operator==(const SlotType&) const = default;
  std::variant<SessionKind, SlotPlaceholder> value;
};

// The session kind's key, or "thresholdOrMP" / "intervalsOrThreshold".
std::string_view slotTypeKey(SlotType type);
// The session kind of a slot type that is no placeholder.
std::optional<SessionKind> slotSessionKind(SlotType type);

struct DaySlot {
  int day = 0;  // 0 Monday … 6 Sunday
  SlotType type = SessionKind::Easy;
  double share = 0;  // fraction of the week's run km
  int q = 0;         // 1 the week's main quality session, 2 the second, 0 none
  bool operator==(const DaySlot&) const = default;
};

using DayLayout = std::vector<DaySlot>;

// The default layout of a block kind (the ride layouts for the cycling kinds).
DayLayout dayTemplate(BlockKind kind);

// The five weekday slots of the distance and phase, with a Sunday long run of
// the distance's long share and the others scaled to fill the rest.
DayLayout focusTemplate(DistanceClass distance, Phase phase);

// The long run's share of a focused week by distance.
double longShare(DistanceClass distance);

// Emphasis "threshold", "speed" or "endurance" applied to a focus layout.
DayLayout applyEmphasis(DayLayout layout, Emphasis emphasis);

// Slots whose `q` is above the level's limit lose it and become easy runs
// (hill sprints become strides).
DayLayout applyQualityLimit(DayLayout layout, Phase phase, int level);

// A focused taper's race-pace session in place of its marathon-pace slot.
DayLayout adaptTaper(DayLayout layout, DistanceClass distance);

// Sets the number of run slots to n (rounded, within 2..7): removes the least
// needed slots or adds easy runs on free days (never on `reserved` unless n is
// 7), then rescales the shares other than the long run's to fill 1, sorted by day.
DayLayout setRunCount(DayLayout layout, double n, std::optional<int> reserved = std::nullopt);

// A test week's layout: the Thursday slot becomes the test, else the Tuesday
// slot; without either a test of share 0 is added on Thursday.
DayLayout withTestSlot(DayLayout layout);

// The session a slot stands for in week `weekIndex` of `weekKm` km: a
// medium-long run under 12 km is an easy run; the placeholders alternate
// between even and odd week indices.
SlotType resolveSlotType(const DaySlot& slot, double weekKm, int weekIndex);

bool hasLongSlot(const DayLayout& layout);
double longShareOf(const DayLayout& layout);

}  // namespace tarvolen::model
