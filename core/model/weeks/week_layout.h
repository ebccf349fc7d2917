#pragma once
// The layout a run block's week starts from: the kind's default or the focus
// layout, and the number of runs its volume needs.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/weeks/day_layout.h"
#include "core/records/plan.h"

namespace tarvolen::model {

// What the week generator reads off a run block once.
struct RunBlockFacts {
  BlockKind kind = BlockKind::Base;
  std::optional<DistanceClass> focusDistance;  // set for a block with a (known) focus distance
  Phase phase = Phase::Threshold;
  Stage stage = Stage::General;
  int level = 1;                        // the volume level; 1 without a focus
  std::optional<int> chosenRunsPerWeek;  // the block's, else its focus's
  bool focused() const { return focusDistance.has_value(); }
};

// Fails with "unknown block kind '<kind>'".
std::expected<RunBlockFacts, std::string> runBlockFacts(const records::Block& block);

// The kind's default layout, or for a focused block its focus layout with the
// emphasis, the level's quality limit, the taper's race pace and the runs per week.
DayLayout focusAdaptedLayout(const records::Block& block, const RunBlockFacts& facts);

// How many runs a week of `weekKm` needs: no easy run over 75 minutes at the
// middle easy pace, about one run per 10 km outside focused blocks.
int runsFromVolume(const RunBlockFacts& facts, const DayLayout& layout, double weekKm, double easyPaceSPerKm);

// The layout with the runs from the volume, keeping one day without a run or a
// ride (`rideDays`) as the rest day; easy and recovery runs then share equally.
DayLayout layoutForVolume(const RunBlockFacts& facts, DayLayout layout, double weekKm, double easyPaceSPerKm,
                          const std::vector<int>& rideDays);

// The km a long run may reach in a focused block: the distance's time cap at
// the middle easy pace, and for a marathon the level's cap; whole km. None
// without a focus.
std::optional<double> longRunCapKm(const RunBlockFacts& facts, double easyPaceSPerKm);

}  // namespace tarvolen::model
