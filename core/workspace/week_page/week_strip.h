#pragma once
// The strip of neighbouring weeks: run km per week, solid for weeks done and
// outlined for weeks planned, each split by intensity, with the blocks named
// underneath.
#include <span>
#include <vector>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/load/activity.h"
#include "core/json_fwd.h"
#include "core/workspace/week_page/group_minutes.h"
#include "core/workspace/week_page/week_facts.h"

namespace tarvolen::week_page {

// Minutes.
struct IntensityMix {
  double easy = 0;
  double moderate = 0;
  double hard = 0;
  double unknown = 0;
  double total() const { return easy + moderate + hard + unknown; }
  IntensityMix& operator+=(const IntensityMix& other);
};

// A planned week: endurance easy; race pace, threshold and races moderate; speed hard.
IntensityMix plannedMix(const GroupMinutes& minutes);

// A run done: its heart-rate histogram under the LTHR of its date, scaled to
// its moving time; else its five zone times (zones 1-3 easy, 4 moderate, 5
// hard); else its moving time unknown.
IntensityMix runMix(const load::Activity& run, const heart_rate::MetricsCache& metrics,
                    std::span<const heart_rate::ThresholdTest> tests);

// Weeks shown before and after the week: 6 before; after, 8, or with a run
// race ahead the weeks to its week + 1, kept within 2-8.
struct StripWindow {
  int before = 6;
  int after = 8;
};
StripWindow stripWindow(const std::optional<WeekRace>& raceAhead);

struct StripWeek {
  WeekFacts facts;
  bool done = false;  // before today's week: what was run
  double km = 0;
  double minutes = 0;
  IntensityMix mix;
  std::optional<model::BlockKind> calledFor;  // the run block's kind, for the shape it calls for
};

// {"weeks": [{"weekStart", "km", "kmText", "done", "current", "race", "mix":
// {"easy", "moderate", "hard", "unknown"}, "blockId", "tooltip": [lines]}],
// "blocks": [{"first", "count", "blockId", "name"}]} where `blocks` are the runs
// of neighbouring weeks with the same run block.
Json stripJson(std::span<const StripWeek> weeks, calendar::Day current);

}  // namespace tarvolen::week_page
