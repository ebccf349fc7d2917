// The workspace's heart-rate analysis: the held metrics, the threshold tests
// and maximum derived from them, and the two cards.
#include <algorithm>

#include "core/analysis/heart_rate/time_in_zones_card.h"
#include "core/analysis/heart_rate/zones_card.h"
#include "core/analysis/heart_rate/metrics_scan.h"
#include "core/model/plan_lookup.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/workspace/workspace.h"

namespace tarvolen::workspace {

namespace {

// A stored record the analyses can read, or none when it counts as missing.
// The text is read without a JSON tree: a thousand records arrive at start.
std::optional<metrics::ActivityMetrics> usableMetrics(const records::ActivityMetricsEnvelope& stored) {
  // A record written under another metrics version counts as missing. In setMetrics such a record
  // also removes an earlier one with the same id.
  if (stored.version != metrics::kMetricsVersion) return std::nullopt;
  return heart_rate::scanAnalysedMetrics(stored.json);
}

// A setting that is not held reads as empty text.
std::string settingOf(const shell::Settings& settings, const char* key) {
  auto it = settings.find(key);
  return it == settings.end() ? std::string() : it->second;
}

// Null when the activity has no usable metrics.
const metrics::ActivityMetrics* metricsOf(const heart_rate::MetricsCache& metrics, const load::Activity& a) {
  auto it = metrics.find(a.id);
  return it == metrics.end() ? nullptr : &it->second;
}

}  // namespace

// Builds the list on first use in one pass over the activities and keeps it until it is reset. Its
// pointers point into metrics_, so they hold only while those entries do.
heart_rate::MetricsByActivity HeartRateState::metricsByActivity(const std::vector<load::Activity>& activities) {
  if (!byActivity_) {
    byActivity_.emplace();
    byActivity_->reserve(activities.size());
    for (const load::Activity& a : activities) byActivity_->push_back(metricsOf(metrics_, a));
  }
  return *byActivity_;
}

// With no list built there is nothing to keep up to date. Without a splice the whole list is
// dropped and rebuilt on the next use.
void HeartRateState::activitiesReplaced(const std::vector<load::Activity>& activities,
                                        const std::optional<ActivitySplice>& splice) {
  if (!byActivity_) return;
  if (!splice) {
    byActivity_.reset();
    return;
  }
  // Only the activities between the splice's ends are looked up.
  std::vector<const metrics::ActivityMetrics*>& list = *byActivity_;
  // `head` and `tail` count the activities left unchanged at each end. For 10 old and 8 new
  // activities with head 3 and tail 2, old entries 3 to 7 go and new lookups for 3 to 5 take their
  // place, giving 8.
  auto head = static_cast<std::ptrdiff_t>(splice->head);
  std::vector<const metrics::ActivityMetrics*> middle;
  for (std::size_t i = splice->head; i < activities.size() - splice->tail; ++i)
    middle.push_back(metricsOf(metrics_, activities[i]));
  list.erase(list.begin() + head, list.end() - static_cast<std::ptrdiff_t>(splice->tail));
  list.insert(list.begin() + head, middle.begin(), middle.end());
}

void HeartRateState::metricsOfChanged(const std::vector<load::Activity>& activities, const std::string& id) {
  if (!byActivity_) return;
  // Other records keep their place: the cache holds each by a node of its own.
  const metrics::ActivityMetrics* now = nullptr;
  if (auto it = metrics_.find(id); it != metrics_.end()) now = &it->second;
  // Every position holding the id is updated, so repeated ids stay in step.
  for (std::size_t i = 0; i < activities.size(); ++i)
    if (activities[i].id == id) (*byActivity_)[i] = now;
}

// Replaces the whole cache and returns how many activities now have usable metrics.
std::size_t Workspace::setMetrics(const std::vector<records::ActivityMetricsEnvelope>& stored) {
  heart_rate::MetricsCache cache;
  cache.reserve(stored.size());
  for (const records::ActivityMetricsEnvelope& record : stored) {
    std::optional<metrics::ActivityMetrics> m = usableMetrics(record);
    // The store keeps one record per activity; of repeated ids the last is kept.
    if (m) {
      cache.insert_or_assign(record.activityId, std::move(*m));
    } else {
      // An unusable record removes any earlier usable one with the same id.
      cache.erase(record.activityId);
    }
  }
  heartRate_.metrics_ = std::move(cache);
  // The old list points into the cache just replaced, so it must be dropped; the next use builds
  // it again.
  heartRate_.byActivity_.reset();
  ++heartRate_.metricsChanges_;
  touch();
  return heartRate_.metrics_.size();
}

// Returns true when usable metrics are now held for the id, and false when they were removed or
// nothing changed.
bool Workspace::addMetrics(const records::ActivityMetricsEnvelope& stored) {
  std::optional<metrics::ActivityMetrics> m = usableMetrics(stored);
  if (m) {
    heartRate_.metrics_.insert_or_assign(stored.activityId, std::move(*m));
  } else if (heartRate_.metrics_.erase(stored.activityId) == 0) {
    return false;  // nothing held, nothing changed
  }
  // Only the positions of this id are updated. The kept list survives because the other entries'
  // pointers still hold.
  heartRate_.metricsOfChanged(data_.activities, stored.activityId);
  ++heartRate_.metricsChanges_;
  touch();
  return m.has_value();
}

// The inputs are gathered on every call and compared with those of the kept analysis. When they
// are equal, the kept analysis is returned without deriving anything.
const HeartRateAnalysis& Workspace::heartRateAnalysis() {
  HeartRateInputs inputs;
  inputs.activities = activitiesChanges_;
  inputs.metrics = heartRate_.metricsChanges_;
  for (const records::FitnessTest& t : data_.tests) inputs.testDates.push_back(t.date);
  inputs.excludedSetting = settingOf(data_.settings, "hr_excluded_tests");
  if (heartRate_.inputs_ == inputs) return heartRate_.analysis_;

  HeartRateAnalysis a;
  heart_rate::IdSet dates(inputs.testDates.begin(), inputs.testDates.end());
  heart_rate::MetricsByActivity byActivity = heartRate_.metricsByActivity(data_.activities);
  a.detected = heart_rate::detectThresholdTests(data_.activities, byActivity, dates, {});
  a.excluded = heart_rate::readExcludedTests(inputs.excludedSetting);
  // `detected` keeps the excluded tests too; only `tests` drops them.
  for (const heart_rate::ThresholdTest& t : a.detected)
    if (!a.excluded.contains(t.activityId)) a.tests.push_back(t);
  a.measuredMax = heart_rate::measuredMaxHr(data_.activities, byActivity);
  heartRate_.analysis_ = std::move(a);
  heartRate_.inputs_ = std::move(inputs);
  ++heartRate_.analysesDerived_;
  return heartRate_.analysis_;
}

// The threshold heart rate in force on today's date, taken from the tests in use only.
std::optional<int> Workspace::lthrToday() { return heart_rate::lthrOn(heartRateAnalysis().tests, calendar::toIso(data_.today)); }

double Workspace::maxHrInUse() {
  // The `hr_max` setting and the measured maximum are both passed; heart_rate::maxHrInUse chooses
  // between them.
  return heart_rate::maxHrInUse(settingOf(data_.settings, "hr_max"), heartRateAnalysis().measuredMax);
}

std::expected<const Json*, std::string> Workspace::heartRateZonesCard(int pending) {
  // Negative values are clamped to 0, so -1 and 0 share the card kept under "zones:0".
  pending = std::max(0, pending);
  return heartRate_.card(revision_, "zones:" + std::to_string(pending), [&]() -> std::expected<Json, std::string> {
    // A failing training context fails the card, and nothing is kept under its key.
    std::expected<const TrainingContext*, std::string> context = trainingContext();
    if (!context) return std::unexpected(context.error());
    const HeartRateAnalysis& a = heartRateAnalysis();
    return heart_rate::zonesCard({.activities = data_.activities,
                                  .metrics = &heartRate_.metrics_,
                                  .activityMetrics = heartRate_.metricsByActivity(data_.activities),
                                  .detected = a.detected,
                                  .excluded = a.excluded,
                                  .measuredMax = a.measuredMax,
                                  .hrMaxSetting = settingOf(data_.settings, "hr_max"),
                                  .pending = pending,
                                  .easyFastPace = (*context)->week.paces().of(model::Zone::E).fast,
                                  .today = calendar::toIso(data_.today),
                                  .races = data_.plan.races});
  });
}

std::expected<const Json*, std::string> Workspace::timeInZonesCard(int weeks) {
  // `weeks` is not clamped, so every distinct value is derived and kept as a card of its own.
  return heartRate_.card(revision_, "time:" + std::to_string(weeks), [&]() -> std::expected<Json, std::string> {
    const HeartRateAnalysis& a = heartRateAnalysis();
    // The running block of the current week names the shape it calls for.
    const model::ModelBlock* block =
        modelPlan_ ? model::blockAt(*modelPlan_, model::Lane::Run, calendar::weekStartOf(data_.today)) : nullptr;
    return heart_rate::timeInZonesCard(
        {.activities = data_.activities,
         .metrics = &heartRate_.metrics_,
         .tests = a.tests,
         .measuredMax = a.measuredMax ? std::optional<int>(a.measuredMax->bpm) : std::nullopt,
         .today = calendar::toIso(data_.today),
         .weeks = weeks,
         .blockKind = block ? model::parseBlockKind(block->kind) : std::nullopt,
         .blockName = block ? block->name : std::string()});
  });
}

}  // namespace tarvolen::workspace
