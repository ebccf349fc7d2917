#pragma once
// Everything the time-in-heart-rate-zones card computes for a period of 4, 12
// or 26 weeks: the band shares, the shape of the distribution against the
// shape the current block calls for, the subtitle and one bar per zone.
#include <optional>
#include <span>
#include <string>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/load/activity.h"
#include "core/json.h"
#include "core/model/vocabulary/block_kinds.h"

namespace tarvolen::heart_rate {

struct TimeInZonesInput {
  std::span<const load::Activity> activities;
  const MetricsCache* metrics = nullptr;
  std::span<const ThresholdTest> tests;  // the tests in use, ascending by date
  std::optional<int> measuredMax;
  std::string today;  // YYYY-MM-DD
  int weeks = 12;
  std::optional<model::BlockKind> blockKind;  // the running block of the current week
  std::string blockName;
};

// The card as data; null without a test in use (the card is not shown).
Json timeInZonesCard(const TimeInZonesInput& input);

}  // namespace tarvolen::heart_rate
