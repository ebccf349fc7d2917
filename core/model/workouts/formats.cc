/*
 * Holds the constant format tables for each family and the per-level work lines, with the lookups
 * over them: formatTable hands out a family's table, allowedFormats filters it by minimum band and
 * distance bitmask, and chooseIndex picks one of the filtered entries for the week. effectiveLevel
 * and levelAmount both clamp the level to 1–5, so the five-column lines are indexed in range.
 */
#include "core/model/workouts/formats.h"

#include <algorithm>

#include "core/enum_table.h"

namespace tarvolen::model {

namespace {
// One bit per DistanceClass value, the layout of Format::onlyMask; Half | Marathon limits a format
// to those two distances.
constexpr unsigned bit(DistanceClass d) { return 1u << static_cast<unsigned>(d); }
constexpr StepAmount m(long v) { return {StepAmount::Unit::Metres, v}; }
constexpr StepAmount s(long v) { return {StepAmount::Unit::Seconds, v}; }

constexpr Format kThreshold[] = {
    {"1km", m(1000), s(60), 3, 1, false, 0},
    {"400s", m(400), s(30), 10, 4, false, 0},
    {"10min", s(600), s(120), 2, 2, false, 0},
    {"2km", m(2000), s(90), 2, 1, false, 0},
    {"6min", s(360), s(60), 4, 4, false, 0},
    {"tempo", m(0), m(0), 1, 1, true, 0},
    {"3km", m(3000), s(120), 2, 3, false, bit(DistanceClass::Half) | bit(DistanceClass::Marathon)},
};

constexpr Format kIntervals[] = {
    {"1km", m(1000), m(400), 3, 1, false, 0},
    {"3min", s(180), s(120), 3, 1, false, 0},
    {"800", m(800), m(400), 4, 1, false, 0},
    {"1200", m(1200), m(400), 3, 2, false, 0},
    {"mile", m(1600), m(600), 3, 3, false,
     bit(DistanceClass::TenK) | bit(DistanceClass::Half) | bit(DistanceClass::Marathon)},
};

constexpr Format kRepetitions[] = {
    {"200", m(200), m(200), 6, 1, false, 0},
    {"400", m(400), m(400), 4, 1, false, 0},
    {"300", m(300), m(300), 5, 1, false, 0},
};

constexpr Format kHills[] = {
    {"60", s(60), s(90), 4, 1, false, 0},
    {"90", s(90), s(120), 4, 1, false, 0},
    {"45", s(45), s(75), 5, 1, false, 0},
    {"120", s(120), s(150), 3, 3, false, 0},
};

constexpr Format kFartlek[] = {
    {"1-1", s(60), s(60), 6, 1, false, 0},
    {"2-1", s(120), s(60), 4, 1, false, 0},
    {"3-2", s(180), s(120), 3, 2, false, 0},
};

// One straight line per volume level: the amount is base[i] + slope[i] × progress, column i
// serving level i + 1.
struct Line {
  double base[5];
  double slope[5];
};

// Indexed by LevelQuantity; columns are levels 1–5.
constexpr Line kLevelAmounts[] = {
    {{15, 20, 24, 28, 30}, {8, 10, 12, 12, 15}},   // threshold minutes
    {{10, 12, 14, 16, 18}, {6, 6, 6, 6, 6}},       // interval minutes
    {{2, 2.4, 3, 3.6, 4}, {1, 1, 1, 1, 1}},        // repetition km
    {{6, 7, 9, 10, 12}, {3, 3, 3, 3, 3}},          // hill minutes
    {{4, 6, 6, 8, 8}, {2, 2, 2, 2, 2}},            // hill sprints
    {{8, 10, 12, 14, 16}, {4, 4, 4, 4, 4}},        // fartlek minutes
};
// Checks the row count against enumCount of the last LevelQuantity, so each quantity has its row.
static_assert(std::size(kLevelAmounts) == enumCount(LevelQuantity::FartlekMinutes));
}  // namespace

std::span<const Format> formatTable(FormatFamily family) {
  switch (family) {
    case FormatFamily::Threshold:
      return kThreshold;
    case FormatFamily::Intervals:
      return kIntervals;
    case FormatFamily::Repetitions:
      return kRepetitions;
    case FormatFamily::Hills:
      return kHills;
    case FormatFamily::Fartlek:
      return kFartlek;
  }
  return kThreshold;
}

std::vector<const Format*> allowedFormats(FormatFamily family, int level, DistanceClass distance) {
  std::vector<const Format*> out;
  for (const Format& f : formatTable(family)) {
    // Example: the threshold "3km" entry has minBand 3 and a Half | Marathon mask, so level 2
    // drops it and level 4 keeps it only for those distances.
    if (level < f.minBand) continue;
    if (f.onlyMask != 0 && (f.onlyMask & bit(distance)) == 0) continue;
    out.push_back(&f);
  }
  return out;
}

std::size_t chooseIndex(std::size_t count, const SessionOptions& o) {
  if (count == 0) return 0;
  auto n = static_cast<long long>(count);
  // The double modulo keeps negative indices in range: formatIndex −1 with count 3 gives ((−1 % 3)
  // + 3) % 3 = 2.
  if (o.formatIndex) return static_cast<std::size_t>(((*o.formatIndex % n) + n) % n);
  if (o.cutback) return 0;
  // Week 7 with 5 choices takes index 2, so successive weeks step through the list.
  return static_cast<std::size_t>(((o.weekIndex % n) + n) % n);
}

int effectiveLevel(const SessionOptions& o) { return std::clamp(o.band.value_or(3), 1, 5); }

double levelAmount(LevelQuantity quantity, int level, double progress) {
  const Line& line = kLevelAmounts[static_cast<int>(quantity)];
  int i = std::clamp(level, 1, 5) - 1;
  // Level 3 threshold minutes at progress 0.5: 24 + 12 × 0.5 = 30.
  return line.base[i] + line.slope[i] * progress;
}

}  // namespace tarvolen::model
