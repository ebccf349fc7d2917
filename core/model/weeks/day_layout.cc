/*
 * Builds and reshapes weekly day layouts, which are lists of DaySlot giving the weekday, the
 * session or placeholder, the share of the week's run km and the quality rank. A layout starts
 * from dayTemplate for a block kind, or from focusTemplate for a distance and phase. Transforms
 * then take it by value and return a changed copy: emphasis, quality limit, taper, test slot and
 * run count. The template shares sum to 1. focusTemplate and setRunCount rescale the non-long
 * slots so they fill exactly what the long run leaves. resolveSlotType turns a slot into the
 * concrete session for one week.
 */
#include "core/model/weeks/day_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

using S = SessionKind;
// Short names so the layout tables can list placeholders next to session kinds; SlotType converts
// implicitly from either.
constexpr SlotType kThresholdOrMP = SlotPlaceholder::ThresholdOrMP;
constexpr SlotType kIntervalsOrThreshold = SlotPlaceholder::IntervalsOrThreshold;
// Weekday indices counted from 0 for Monday, the same scale as DaySlot::day.
constexpr int kMon = 0, kTue = 1, kWed = 2, kThu = 3, kFri = 4, kSat = 5, kSun = 6;

// The five weekday slots (Tuesday to Saturday) of a focus layout.
using Weekdays = std::array<DaySlot, 5>;

// Packs the slots in Tuesday-to-Saturday order. Only Tuesday and Thursday take a quality rank;
// Wednesday, Friday and Saturday always get 0.
constexpr Weekdays weekdays(SlotType tue, double tueShare, int tueQ, SlotType wed, double wedShare, SlotType thu,
                            double thuShare, int thuQ, SlotType fri, double friShare, SlotType sat, double satShare) {
  return {{{kTue, tue, tueShare, tueQ},
           {kWed, wed, wedShare, 0},
           {kThu, thu, thuShare, thuQ},
           {kFri, fri, friShare, 0},
           {kSat, sat, satShare, 0}}};
}

// Raw weekday shares by phase, and also by distance for Threshold and Specific. They need not sum
// to a set total, because focusTemplate rescales them; Base sums to .15+.14+.15+.12+.14 = .70. In
// the marathon and half Specific rows the ranks swap, so Thursday's race-pace session is the main
// one. The final return is reached only for a value outside the switch cases.
Weekdays focusWeekdays(DistanceClass distance, Phase phase) {
  switch (phase) {
    case Phase::Base: return weekdays(S::HillSprints, .15, 1, S::Easy, .14, S::Fartlek, .15, 2, S::Easy, .12, S::Strides, .14);
    case Phase::Hills: return weekdays(S::Hills, .15, 1, S::Easy, .14, S::Threshold, .16, 2, S::Easy, .12, S::Strides, .13);
    case Phase::Speed:
      return weekdays(S::Repetitions, .14, 1, S::Easy, .15, S::Threshold, .16, 2, S::Easy, .12, S::HillSprints, .13);
    case Phase::Threshold:
      switch (distance) {
        case DistanceClass::Marathon:
          return weekdays(S::Threshold, .15, 1, S::MediumLong, .17, S::Progression, .15, 2, S::Easy, .10, S::Strides, .13);
        case DistanceClass::Half:
          return weekdays(S::Threshold, .15, 1, S::Easy, .13, S::Intervals, .15, 2, S::Easy, .12, S::Strides, .15);
        case DistanceClass::TenK:
          return weekdays(S::Threshold, .16, 1, S::Easy, .15, S::Intervals, .15, 2, S::Easy, .14, S::Strides, .13);
        case DistanceClass::FiveK:
          return weekdays(S::Threshold, .15, 1, S::Easy, .16, S::Repetitions, .13, 2, S::Easy, .15, S::Strides, .16);
      }
      break;
    case Phase::Specific:
      switch (distance) {
        case DistanceClass::Marathon:
          return weekdays(kIntervalsOrThreshold, .13, 2, S::MediumLong, .18, S::MarathonPace, .17, 1, S::Easy, .10,
                          S::Strides, .12);
        case DistanceClass::Half:
          return weekdays(kIntervalsOrThreshold, .15, 2, S::MediumLong, .16, S::HalfMarathonPace, .17, 1, S::Easy,
                          .11, S::Strides, .13);
        case DistanceClass::TenK:
          return weekdays(S::Intervals, .16, 1, S::Easy, .15, S::Threshold, .16, 2, S::Easy, .14, S::Strides, .14);
        case DistanceClass::FiveK:
          return weekdays(S::Intervals, .16, 1, S::Easy, .16, S::Repetitions, .13, 2, S::Easy, .15, S::Strides, .15);
      }
      break;
  }
  return weekdays(S::Threshold, .15, 1, S::Easy, .13, S::Intervals, .15, 2, S::Easy, .12, S::Strides, .15);
}

bool hasType(const DayLayout& layout, SlotType type) {
  return std::any_of(layout.begin(), layout.end(), [&](const DaySlot& s) { return s.type == type; });
}

// Index of the slot to drop next when a week has too many runs; none when no
// slot may go (the long run always stays).
std::optional<std::size_t> slotToRemove(const DayLayout& layout) {
  // Index of the lowest-share slot of a type. Because the comparison is strict, a tie keeps the
  // earliest slot.
  auto smallestOf = [&](SlotType type) -> std::optional<std::size_t> {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      if (layout[i].type == type && (!best || layout[i].share < layout[*best].share)) best = i;
    }
    return best;
  };
  // Plain slots go first, in this order: any easy run before any recovery run, then strides, then
  // the medium-long run.
  for (SlotType type : {S::Easy, S::Recovery, S::Strides, S::MediumLong}) {
    if (auto i = smallestOf(type)) return i;
  }
  std::optional<std::size_t> best;
  // After those, quality work goes: rank-2 sessions first, then rank 1, then unranked (q 0), and
  // the smallest share within a rank. Long slots are skipped, so a layout holding only long runs
  // yields none.
  auto rank = [](int q) { return q == 2 ? 0 : q == 1 ? 1 : 2; };
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].type == S::Long) continue;
    if (!best || rank(layout[i].q) < rank(layout[*best].q) ||
        (rank(layout[i].q) == rank(layout[*best].q) && layout[i].share < layout[*best].share)) {
      best = i;
    }
  }
  return best;
}

}  // namespace

// By this point the slot is a placeholder, since any session kind returned above, so std::get
// finds the placeholder alternative.
std::string_view slotTypeKey(SlotType type) {
  if (auto kind = slotSessionKind(type)) return sessionKindKey(*kind);
  return std::get<SlotPlaceholder>(type.value) == SlotPlaceholder::ThresholdOrMP ? "thresholdOrMP"
                                                                                  : "intervalsOrThreshold";
}

std::optional<SessionKind> slotSessionKind(SlotType type) {
  if (const SessionKind* kind = std::get_if<SessionKind>(&type.value)) return *kind;
  return std::nullopt;
}

// Where a template has a long run, it sits on Sunday (day 6). Each template's shares sum to 1;
// Build gives .16+.14+.17+.12+.11+.30. A kind outside the cases gives an empty layout.
DayLayout dayTemplate(BlockKind kind) {
  switch (kind) {
    case BlockKind::Build:
      return {{kTue, S::Intervals, .16}, {kWed, S::Easy, .14}, {kThu, kThresholdOrMP, .17},
              {kFri, S::Strides, .12},   {kSat, S::Easy, .11}, {kSun, S::Long, .30}};
    case BlockKind::Volume:
      return {{kTue, S::Threshold, .15}, {kWed, S::Easy, .15}, {kThu, S::Easy, .14},
              {kFri, S::Strides, .13},   {kSat, S::Easy, .13}, {kSun, S::Long, .30}};
    case BlockKind::Base:
      return {{kTue, S::Strides, .18}, {kWed, S::Easy, .18}, {kThu, S::Easy, .18}, {kSat, S::Easy, .16}, {kSun, S::Long, .30}};
    case BlockKind::Maintenance:
      return {{kTue, S::Strides, .19}, {kWed, S::Easy, .17}, {kThu, S::Threshold, .20}, {kSat, S::Easy, .14},
              {kSun, S::Long, .30}};
    case BlockKind::Speed:
      return {{kTue, S::Intervals, .17}, {kWed, S::Easy, .15}, {kThu, S::Repetitions, .15},
              {kFri, S::Easy, .13},      {kSat, S::Easy, .12}, {kSun, S::Long, .28}};
    case BlockKind::Threshold:
      return {{kTue, S::Threshold, .17}, {kWed, S::Easy, .15},    {kThu, S::Threshold, .17},
              {kFri, S::Easy, .12},      {kSat, S::Strides, .12}, {kSun, S::Long, .27}};
    case BlockKind::ReturnToRun:
      return {{kTue, S::Easy, .25}, {kThu, S::Easy, .25}, {kSat, S::Easy, .22}, {kSun, S::Easy, .28}};
    case BlockKind::Recovery:
      return {{kTue, S::Recovery, .22}, {kThu, S::Recovery, .22}, {kSat, S::Recovery, .22}, {kSun, S::Easy, .34}};
    case BlockKind::Taper:
      return {{kTue, S::Intervals, .19}, {kWed, S::Easy, .17},    {kThu, S::MarathonPace, .20},
              {kFri, S::Easy, .16},      {kSat, S::Strides, .10}, {kSun, S::Long, .18}};
    case BlockKind::OffSeason: return {{kTue, S::Easy, .33}, {kThu, S::Easy, .33}, {kSun, S::Easy, .34}};
    case BlockKind::Cycling: return {{kWed, S::Ride, .35}, {kSat, S::Ride, .65}};
    case BlockKind::CyclingMaintenance: return {{kSat, S::Ride, 1.0}};
  }
  return {};
}

// A distance outside the cases falls back to .30.
double longShare(DistanceClass distance) {
  switch (distance) {
    case DistanceClass::Marathon: return .30;
    case DistanceClass::Half: return .28;
    case DistanceClass::TenK: return .27;
    case DistanceClass::FiveK: return .25;
  }
  return .30;
}

// Each weekday share is scaled by (1 − long part) / sum so the five fill what the long run leaves.
// For a marathon in Base the sum is .70 and the long part .30, so Tuesday stays .15. For a 5K in
// Base, Tuesday becomes .15 × .75 / .70 ≈ .161.
DayLayout focusTemplate(DistanceClass distance, Phase phase) {
  Weekdays days = focusWeekdays(distance, phase);
  double sum = 0;
  for (const DaySlot& s : days) sum += s.share;
  double longPart = longShare(distance);
  DayLayout layout;
  for (DaySlot s : days) {
    s.share = s.share * (1 - longPart) / sum;
    layout.push_back(s);
  }
  layout.push_back({kSun, S::Long, longPart, 0});
  return layout;
}

DayLayout applyEmphasis(DayLayout layout, Emphasis emphasis) {
  // Emphasis changes only slot types; each slot keeps its share, day and quality rank.
  auto isSpeedWork = [](SlotType t) { return t == S::Intervals || t == S::Repetitions || t == kIntervalsOrThreshold; };
  // Presence is judged on the layout before any slot changes.
  bool hadIntervals = hasType(layout, S::Intervals);
  bool hadMediumLong = hasType(layout, S::MediumLong);
  for (DaySlot& s : layout) {
    switch (emphasis) {
      case Emphasis::Threshold:
        if (isSpeedWork(s.type)) s.type = S::Threshold;
        break;
      case Emphasis::Speed:
        if (s.type == S::Threshold) s.type = hadIntervals ? S::Repetitions : S::Intervals;
        break;
      case Emphasis::Endurance:
        // Speed work becomes a medium-long run, or an easy run when the layout already had a
        // medium-long run.
        if (isSpeedWork(s.type)) s.type = hadMediumLong ? S::Easy : S::MediumLong;
        break;
    }
  }
  return layout;
}

DayLayout applyQualityLimit(DayLayout layout, Phase phase, int level) {
  // Limit on q. In Base, level 1 or below allows no ranked session, level 2 only the main one, and
  // higher levels both. In other phases, level 1 or below keeps only the main session. For
  // example, Base at level 2 gives limit 1, so a Thursday slot with q 2 is demoted.
  int limit = phase == Phase::Base ? (level <= 1 ? 0 : level == 2 ? 1 : 2) : (level <= 1 ? 1 : 2);
  for (DaySlot& s : layout) {
    if (s.q <= limit) continue;
    s.q = 0;
    // Slots with q 0 always pass. A demoted hill-sprint slot becomes strides; any other demoted
    // slot becomes an easy run.
    s.type = s.type == S::HillSprints ? S::Strides : S::Easy;
  }
  return layout;
}

DayLayout adaptTaper(DayLayout layout, DistanceClass distance) {
  // The distance's race-pace session: half-marathon pace, marathon pace, or intervals for the
  // shorter distances. When the layout already holds that session, the marathon-pace slot becomes
  // threshold instead, so the session is not doubled.
  SlotType racePace = distance == DistanceClass::Half       ? S::HalfMarathonPace
                      : distance == DistanceClass::Marathon ? S::MarathonPace
                                                            : S::Intervals;
  bool holdsRacePace = hasType(layout, racePace);
  for (DaySlot& s : layout) {
    if (s.type == S::MarathonPace) s.type = holdsRacePace ? S::Threshold : racePace;
  }
  return layout;
}

DayLayout withTestSlot(DayLayout layout) {
  // Prefers the Thursday slot, then Tuesday. Whichever exists becomes the test and keeps its share
  // and q.
  auto onDay = [&](int day) {
    return std::find_if(layout.begin(), layout.end(), [&](const DaySlot& s) { return s.day == day; });
  };
  auto slot = onDay(kThu);
  if (slot == layout.end()) slot = onDay(kTue);
  if (slot != layout.end()) {
    slot->type = S::Test;
    return layout;
  }
  // With neither day present, the test is added at share 0, and the layout is re-sorted by day.
  // The stable sort keeps same-day slots in their existing order.
  layout.push_back({kThu, S::Test, 0, 0});
  std::stable_sort(layout.begin(), layout.end(), [](const DaySlot& a, const DaySlot& b) { return a.day < b.day; });
  return layout;
}

// The medium-long check uses this slot's own km: a share of .10 in a 100 km week is 10 km, under
// 12, so the slot becomes an easy run. Placeholders alternate by the parity of the week index,
// with week 0 taking the first kind.
SlotType resolveSlotType(const DaySlot& slot, double weekKm, int weekIndex) {
  constexpr double kMediumLongMinKm = 12;
  bool even = weekIndex % 2 == 0;
  if (slot.type == S::MediumLong) return slot.share * weekKm < kMediumLongMinKm ? S::Easy : S::MediumLong;
  if (slot.type == kThresholdOrMP) return even ? S::Threshold : S::MarathonPace;
  if (slot.type == kIntervalsOrThreshold) return even ? S::Intervals : S::Threshold;
  return slot.type;
}

bool hasLongSlot(const DayLayout& layout) { return hasType(layout, S::Long); }

double longShareOf(const DayLayout& layout) {
  double share = 0;
  for (const DaySlot& s : layout) {
    if (s.type == S::Long) share += s.share;
  }
  return share;
}

DayLayout setRunCount(DayLayout layout, double n, std::optional<int> reserved) {
  // The target rounds half up and is clamped to 2..7, so n = 5.5 gives 6 and n = 1.2 gives 2.
  int target = std::clamp(static_cast<int>(numbers::roundHalfUp(n)), 2, 7);

  // Removes one slot per round and recomputes the choice each time. The loop stops early when only
  // long slots remain, so the layout can stay above the target.
  while (static_cast<int>(layout.size()) > target) {
    std::optional<std::size_t> i = slotToRemove(layout);
    if (!i) break;
    layout.erase(layout.begin() + static_cast<std::ptrdiff_t>(*i));
  }

  std::vector<int> freeDays;
  // Free days are tried in this order, Friday first; Sunday is never added. The reserved day is
  // skipped, and it is appended last only when seven runs are wanted.
  for (int day : {kFri, kWed, kMon, kSat, kThu, kTue}) {
    if (!reserved || day != *reserved) freeDays.push_back(day);
  }
  if (reserved && target == 7) freeDays.push_back(*reserved);
  for (int day : freeDays) {
    if (static_cast<int>(layout.size()) >= target) break;
    if (std::any_of(layout.begin(), layout.end(), [&](const DaySlot& s) { return s.day == day; })) continue;
    // A new easy run takes the smallest easy share already present, capped at .12. The rescale
    // below corrects the total.
    double share = 0.12;
    for (const DaySlot& s : layout) {
      if (s.type == S::Easy) share = std::min(share, s.share);
    }
    layout.push_back({day, S::Easy, share, 0});
  }

  // Long slots keep their share, and the others are scaled to fill 1 − long share. With a long
  // share of .30 and the others summing to .80, each other share is multiplied by .70 / .80.
  // Nothing is rescaled when there are no non-long slots.
  double longPart = longShareOf(layout);
  double rest = 0;
  for (const DaySlot& s : layout) {
    if (s.type != S::Long) rest += s.share;
  }
  if (rest > 0) {
    for (DaySlot& s : layout) {
      if (s.type != S::Long) s.share = s.share * (1 - longPart) / rest;
    }
  }
  // Re-sorted because added runs were appended at the end.
  std::stable_sort(layout.begin(), layout.end(), [](const DaySlot& a, const DaySlot& b) { return a.day < b.day; });
  return layout;
}

}  // namespace tarvolen::model
