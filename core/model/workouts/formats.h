#pragma once
// The shapes of main set a quality session can take (formats), the amount of
// work each volume level gets, and how a week picks its format.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/workout.h"
#include "core/model/workouts/session_options.h"

namespace tarvolen::model {

enum class FormatFamily { Threshold, Intervals, Repetitions, Hills, Fartlek };

struct Format {
  std::string_view id;
  StepAmount work;
  StepAmount rest;  // jogged
  int minReps = 1;
  int minBand = 1;        // lowest volume level that may get it
  bool continuous = false;  // one unbroken run (the tempo run)
  unsigned onlyMask = 0;  // bit per DistanceClass it is limited to; 0 = all
};

std::span<const Format> formatTable(FormatFamily family);

// The formats whose minimum level `level` reaches and whose distance list
// holds `distance`, in table order.
std::vector<const Format*> allowedFormats(FormatFamily family, int level, DistanceClass distance);

// Which of `count` choices a session takes: the user's `formatIndex` modulo
// the count if set; else the first in a lighter week; else `weekIndex` modulo
// the count, so successive weeks rotate.
std::size_t chooseIndex(std::size_t count, const SessionOptions& options);

// The volume level used by the tables: a missing level counts as 3, and the
// level is limited to 1–5.
int effectiveLevel(const SessionOptions& options);

enum class LevelQuantity { ThresholdMinutes, IntervalMinutes, RepetitionKm, HillMinutes, HillSprints, FartlekMinutes };

// The level's amount at `progress` (base + slope × progress); level 1–5.
double levelAmount(LevelQuantity quantity, int level, double progress);

}  // namespace tarvolen::model
