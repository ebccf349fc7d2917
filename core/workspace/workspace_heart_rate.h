#pragma once
// The heart-rate analysis the workspace holds: the metrics of the analysed
// runs by activity id, and what is derived from them with the held
// activities, fitness tests and settings (the threshold tests, the measured
// maximum) and the two cards, each kept until one of its inputs changes.
//
// The tests and the maximum read the activities, the metrics, the fitness
// tests' dates and `hr_excluded_tests` only, so a plan change keeps them; the
// cards read more (today, `hr_max`, the races, the VDOT, the current block)
// and are kept per revision of the workspace.
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/json.h"
#include "core/workspace/activity_change.h"

namespace tarvolen::workspace {

struct HeartRateAnalysis {
  std::vector<heart_rate::ThresholdTest> detected;  // every detected test, excluded ones too
  heart_rate::IdSet excluded;                       // `hr_excluded_tests`
  std::vector<heart_rate::ThresholdTest> tests;     // in use, ascending by date
  std::optional<heart_rate::MeasuredMaxHr> measuredMax;
};

// What the analysis was derived from.
struct HeartRateInputs {
  std::uint64_t activities = 0;  // the workspace's count of activity changes
  std::uint64_t metrics = 0;     // the metrics' count of changes
  std::vector<std::string> testDates;
  std::string excludedSetting;
  bool operator==(const HeartRateInputs&) const = default;
};

class HeartRateState {
 public:
  const heart_rate::MetricsCache& metrics() const { return metrics_; }
  // Grows with every change of the metrics.
  std::uint64_t metricsChanges() const { return metricsChanges_; }

  // The metrics of each of `activities` (the held ones), looked up once and
  // kept as the activities and the metrics change.
  heart_rate::MetricsByActivity metricsByActivity(const std::vector<load::Activity>& activities);

  // How often the analysis and a card were derived (for the tests that prove
  // an unchanged workspace derives nothing again).
  std::uint64_t analysesDerived() const { return analysesDerived_; }
  std::uint64_t cardsDerived() const { return cardsDerived_; }

 private:
  friend class Workspace;

  // The card under `key` kept at `revision`, else made by `derive` and kept.
  template <class Derive>
  std::expected<const Json*, std::string> card(std::uint64_t revision, const std::string& key, Derive derive) {
    if (cardsRevision_ != revision) {
      cards_.clear();
      cardsRevision_ = revision;
    }
    if (auto it = cards_.find(key); it != cards_.end()) return &it->second;
    std::expected<Json, std::string> made = derive();
    if (!made) return std::unexpected(made.error());
    ++cardsDerived_;
    return &(cards_[key] = std::move(*made));
  }

  // The held activities replaced, `splice` telling them from those before
  // (none when not known).
  void activitiesReplaced(const std::vector<load::Activity>& activities, const std::optional<ActivitySplice>& splice);
  // The metrics of `id` added, replaced or removed.
  void metricsOfChanged(const std::vector<load::Activity>& activities, const std::string& id);

  heart_rate::MetricsCache metrics_;
  std::uint64_t metricsChanges_ = 0;
  // By activity, in the held activities' order; none when to be looked up again.
  std::optional<std::vector<const metrics::ActivityMetrics*>> byActivity_;
  std::optional<HeartRateInputs> inputs_;
  HeartRateAnalysis analysis_;
  std::uint64_t cardsRevision_ = 0;
  std::map<std::string, Json, std::less<>> cards_;  // by card and its arguments
  std::uint64_t analysesDerived_ = 0;
  std::uint64_t cardsDerived_ = 0;
};

}  // namespace tarvolen::workspace
