#pragma once
// The shell's workspace: what the shell loads from the host, held once, the
// undo history of plan changes, and the data derived from them, kept until
// what it depends on changes.
//
// Planned weeks are kept per week on a key made of everything the week is
// generated from: its run block and the long run its marathon chain fixes for
// the week (the only thing a week reads of the chain's other blocks), its ride
// block, the week's commute km and run races, its test-week flag, the week
// context (VDOT, load rates, gym sessions) and the week's edits. Moving one
// block changes the key of the weeks it touches only, and only those are
// generated again; every week equals the stateless `plannedWeek` of the same
// inputs.
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/analysis/load/week_summary.h"
#include "core/calendar/dates.h"
#include "core/model/history/change_commands.h"
#include "core/model/history/change_history.h"
#include "core/model/model_plan.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/week_context.h"
#include "core/records/fitness_test.h"
#include "core/records/health.h"
#include "core/records/activity_metrics.h"
#include "core/records/plan.h"
#include "core/records/week_edits.h"
#include "core/shell/startup_settings.h"
#include "core/workspace/activity_facts.h"
#include "core/workspace/entry_text.h"
#include "core/workspace/text_stamps.h"
#include "core/workspace/training_fitness.h"
#include "core/workspace/workspace_heart_rate.h"
#include "core/workspace/workspace_activities.h"

namespace tarvolen::workspace {

// What the shell loads from the host.
struct Loaded {
  calendar::Day today;
  shell::Settings settings;
  records::Plan plan;
  std::map<std::string, records::WeekEdits> weekEdits;  // by week start; no empty records
  std::vector<records::FitnessTest> tests;              // ascending by date
  std::set<std::string> ignoredFindings;
  std::vector<load::Activity> activities;  // as stored, before efforts are filled in
  std::vector<records::HealthDay> healthDays;
};

struct TrainingContext {
  calendar::Day today;
  calendar::Day planEnd;  // planEnd of the plan, or today + 52 weeks
  TrainingFitness fitness;
  model::WeekContext week;  // what every week is generated with
};

// One week as derived, with its text forms for replies.
struct DerivedWeek {
  calendar::Day weekStart;
  std::vector<model::PlannedSession> sessions;  // edits applied, in week order
  std::string summaryJson;                      // the week's season-summary entry
  std::uint64_t generation = 0;                 // which derivation made it: a week made again has another
  // The sessions as a JSON list, written when a view first asks for them (the
  // summary alone needs none).
  std::optional<std::string> sessionsJson;
};

struct ChangeOutcome {
  bool recorded = false;
  std::optional<history::PlanChange> applied;  // what was applied (an undo: the inverse)
  std::vector<history::HostCommand> commands;  // to issue, in order
};

class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  bool loaded() const { return loaded_; }
  // Grows with every change of the held data.
  std::uint64_t revision() const { return revision_; }
  // Grow with every change of what the activity facts are made of (the
  // activities, settings and health days), and of the health days.
  std::uint64_t activitiesChanges() const { return activitiesChanges_; }
  std::uint64_t healthChanges() const { return healthChanges_; }
  const Loaded& data() const { return data_; }
  const history::ChangeHistory& history() const { return history_; }
  // The held plan as the model reads it, or why it cannot be read.
  const std::expected<model::ModelPlan, std::string>& modelPlan() const { return modelPlan_; }
  // The activity files the shell opened; a load leaves them as they are.
  OpenedActivities& openedActivities() { return openedActivities_; }

  // Replaces everything held; the undo history stays.
  void load(Loaded data);
  void setToday(calendar::Day today);
  void setSettings(shell::Settings settings);
  void setActivities(std::vector<load::Activity> activities);
  void setHealthDays(std::vector<records::HealthDay> days);
  // Replaces one week's record without recording a change; an empty one removes it.
  void setWeekEdits(records::WeekEdits edits);
  void setFindingIgnored(const std::string& findingId, bool ignored);

  // Records the change (unless it changes nothing) and applies it to the held
  // plan, week edits and tests. Fails, changing nothing, when a record the
  // change carries cannot be read.
  std::expected<ChangeOutcome, std::string> change(history::PlanChange change);
  // Applies the inverse of the newest recorded change and drops it.
  std::expected<ChangeOutcome, std::string> undo();

  const ActivityFacts& activityFacts();
  // The daily loads and the longest run of each day as JSON objects.
  const std::string& dailyLoadJson();
  const std::string& longestRunJson();
  // The weekly actuals as a JSON list.
  const std::string& weeklyActualsJson();
  std::expected<const TrainingContext*, std::string> trainingContext();
  // The week starting on `weekStart` (a Monday).
  std::expected<const DerivedWeek*, std::string> week(calendar::Day weekStart);
  // Its sessions as a JSON list.
  std::expected<const std::string*, std::string> weekSessionsJson(calendar::Day weekStart);
  // The same week generated without its edits (what the plan checks and the
  // macro view's typical week read), kept on the same key without the edits
  // part: a week without edits is the one `week` holds.
  std::expected<const std::vector<model::PlannedSession>*, std::string> uneditedWeek(calendar::Day weekStart);

  // The heart-rate analysis (workspace_heart_rate.cc). Metrics records follow
  // the version rule: one of another version, or whose text is no metrics
  // record, counts as missing. setMetrics replaces them all and answers how
  // many were usable; addMetrics adds or replaces one run's (an unusable one
  // removes it) and answers whether it was usable.
  std::size_t setMetrics(const std::vector<records::ActivityMetricsEnvelope>& stored);
  bool addMetrics(const records::ActivityMetricsEnvelope& stored);
  const HeartRateState& heartRate() const { return heartRate_; }
  const HeartRateAnalysis& heartRateAnalysis();
  // The LTHR valid today, none without a test in use.
  std::optional<int> lthrToday();
  // The maximum heart rate in use: `hr_max`, else the measured one, else 190.
  double maxHrInUse();
  // The cards as data, kept per revision: the zones card with `pending` runs
  // still to analyse, and the time in zones over the last `weeks` weeks.
  std::expected<const Json*, std::string> heartRateZonesCard(int pending);
  std::expected<const Json*, std::string> timeInZonesCard(int weeks);

  // How many weeks have been generated since the workspace was made (for the
  // tests that prove a change derives only the weeks it touches).
  std::uint64_t weeksGenerated() const { return weeksGenerated_; }

 private:
  struct PlanKeys;
  // What a week was generated from, each part the stamp of its text.
  struct WeekKey {
    std::uint64_t context = 0;  // VDOT, load rates, gym sessions
    bool test = false;
    std::uint64_t run = 0, longRun = 0, ride = 0, races = 0, edits = 0;
    std::uint64_t commuteBits = 0;
    bool operator==(const WeekKey&) const = default;
  };
  struct CachedWeek {
    WeekKey key;
    DerivedWeek week;
  };
  struct CachedSessions {
    WeekKey key;
    std::vector<model::PlannedSession> sessions;
  };

  void touch() { ++revision_; }
  void planChanged();
  void editsChanged(const std::string& weekStart);
  // `splice`: how the activities differ from before (none when not known).
  void activitiesChanged(std::optional<ActivitySplice> splice);
  std::expected<ChangeOutcome, std::string> apply(const history::PlanChange& change);
  WeekKey weekKey(calendar::Day weekStart, const TrainingContext& context);
  std::expected<DerivedWeek, std::string> deriveWeek(calendar::Day weekStart, const TrainingContext& context);

  bool loaded_ = false;
  std::uint64_t revision_ = 0;
  std::uint64_t weeksGenerated_ = 0;
  Loaded data_;
  history::ChangeHistory history_;

  std::expected<model::ModelPlan, std::string> modelPlan_;
  std::unique_ptr<PlanKeys> planKeys_;
  TextStamps stamps_;
  std::map<std::string, std::uint64_t> editsStamps_;  // week start -> its record's stamp
  std::optional<ActivityFacts> activityFacts_;
  // The facts before the activities (or their efforts) last changed: the
  // days and weeks before the change are taken from them. The splice tells
  // the held activities from those they were made of, when known.
  std::optional<ActivityFacts> earlierFacts_;
  std::optional<ActivitySplice> earlierSplice_;
  std::optional<std::expected<TrainingContext, std::string>> context_;
  std::uint64_t contextStamp_ = 0;
  std::map<calendar::Day, CachedWeek> weeks_;
  std::map<calendar::Day, CachedSessions> uneditedWeeks_;  // only weeks that have edits
  std::uint64_t activitiesChanges_ = 0;
  std::uint64_t healthChanges_ = 0;
  HeartRateState heartRate_;
  OpenedActivities openedActivities_;
};

}  // namespace tarvolen::workspace
