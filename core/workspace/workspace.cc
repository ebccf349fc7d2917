/*
 * Holds the loaded data and derives planned weeks from it on demand. Each week is cached under a
 * key of stamps from stamps_, one for the text of each thing the week reads: its run and ride
 * blocks, chain long run, races, edits and the training context. Mutators update data_, then reset
 * or re-stamp what they affect and call touch(). Readers (week, uneditedWeek, trainingContext,
 * activityFacts) rebuild lazily, so a week is regenerated only when its key changes. Activity
 * facts are rebuilt from the earlier facts and the splice between the old and new lists when both
 * are kept. History changes go through apply, which sends each change kind to its data.
 */
#include "core/workspace/workspace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "core/analysis/load/activity_load.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/load/load_model.h"
#include "core/analysis/load/week_summary.h"
#include "core/json.h"
#include "core/json_text.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/edits/core_week_model.h"
#include "core/model/edits/planned_week.h"
#include "core/model/lane_weeks.h"
#include "core/model/plan_lookup.h"
#include "core/model/weeks/long_run_peaks.h"
#include "core/model/weeks/test_weeks.h"
#include "core/model/history/local_apply.h"
#include "core/numbers/rounding.h"
#include "core/records/plan_json.h"
#include "core/records/week_edits_json.h"
#include "core/settings/setting_values.h"
#include "core/workspace/activity_change.h"
#include "core/workspace/effort_filling.h"
#include "core/workspace/week_summary_text.h"

namespace tarvolen::workspace {

namespace {

using calendar::Day;

// Without a plan end, the context runs this many weeks past today.
constexpr int kEmptyPlanWeeks = 52;

// Compact text with invalid UTF-8 replaced, used both for stamping and for output.
std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// `values` as a JSON object, writing only the entries past those `entries`
// already holds.
std::string byDateJson(EntryText& entries, const std::map<std::string, double>& values) {
  // `entries` is taken to hold the first entries.size() values in key order, so only later ones
  // are written; for example, 10 entries and 12 values writes the last 2.
  if (entries.size() < values.size()) {
    for (auto it = std::next(values.begin(), static_cast<std::ptrdiff_t>(entries.size())); it != values.end(); ++it) {
      JsonText entry;
      entry.key(it->first).number(it->second);
      entries.add(entry.str());
    }
  }
  return entries.wrapped('{', '}');
}

// Every kind other than week edits and tests replaces the plan.
bool isPlanKind(history::ChangeKind kind) {
  return kind != history::ChangeKind::WeekEdits && kind != history::ChangeKind::Test;
}

}  // namespace

// What a week's key reads from the plan, worked out once per plan: each block
// and run race as JSON text, and the long run the marathon chain fixes for
// each of its weeks (all a chain week reads of the other blocks of its chain).
struct Workspace::PlanKeys {
  // Block JSON text, indexed like data_.plan.blocks.
  std::vector<std::string> blocks;         // by position in the plan
  // weekKey looks these up by position in modelPlan_->blocks, so both block lists are taken to be
  // in the same order.
  std::vector<std::uint64_t> blockStamps;  // the same, stamped
  // Chain block position -> week start -> the fixed long run's km, stamped.
  std::map<std::size_t, std::map<Day, std::uint64_t>> longRuns;
  // Only weeks that hold a run race have an entry, so contains() here is the week's race flag.
  std::map<Day, std::uint64_t> races;      // week start -> the week's run races, stamped
};

// Until load, the plan is an error, so trainingContext and every week fail.
Workspace::Workspace() : modelPlan_(std::unexpected("no plan")) {}
Workspace::~Workspace() = default;

void Workspace::load(Loaded data) {
  data_ = std::move(data);
  loaded_ = true;
  // No splice: the new list is not described as an edit of an earlier one.
  heartRate_.activitiesReplaced(data_.activities, std::nullopt);
  // A load replaces everything (start-up, a reload after a failed command, an
  // import): the weeks start afresh rather than being checked one by one.
  weeks_.clear();
  uneditedWeeks_.clear();
  earlierFacts_.reset();
  // Stamps are cleared first, so the edits and plan below are stamped afresh and no old number
  // survives in a key.
  stamps_.clear();  // nothing refers to the old stamps any more
  editsStamps_.clear();
  for (const auto& [week, edits] : data_.weekEdits) editsStamps_[week] = stamps_.of(dumped(records::toJson(edits)));
  // Rebuilds the model plan, the plan keys and the context from the new data.
  planChanged();
  ++healthChanges_;
  // No splice, so facts kept from before are not treated as an edit of this list.
  activitiesChanged(std::nullopt);
  touch();
}

void Workspace::setToday(Day today) {
  // An unchanged day does nothing, not even touch().
  if (today == data_.today) return;
  data_.today = today;
  // The context reads today (fitness, test weeks, plan end), so it is rebuilt on next use.
  context_.reset();
  touch();
}

void Workspace::setSettings(shell::Settings settings) {
  data_.settings = std::move(settings);
  // activitiesChanged also resets context_, so the new settings are read on next use.
  activitiesChanged(ActivitySplice{data_.activities.size(), 0});  // efforts read `hr_max`
  touch();
}

void Workspace::setActivities(std::vector<load::Activity> activities) {
  // The splice is worked out before the move, since it compares the old list with the new one.
  ActivitySplice splice = activitySplice(data_.activities, activities);
  data_.activities = std::move(activities);
  heartRate_.activitiesReplaced(data_.activities, splice);
  activitiesChanged(splice);
  touch();
}

void Workspace::setHealthDays(std::vector<records::HealthDay> days) {
  data_.healthDays = std::move(days);
  ++healthChanges_;
  activitiesChanged(ActivitySplice{data_.activities.size(), 0});  // efforts read the resting rate
  touch();
}

void Workspace::setWeekEdits(records::WeekEdits edits) {
  std::string week = edits.weekStart;
  // Empty edits are erased, so the week loses its edits stamp and key.edits stays 0.
  if (records::isEmpty(edits)) {
    data_.weekEdits.erase(week);
  } else {
    data_.weekEdits[week] = std::move(edits);
  }
  editsChanged(week);
  touch();
}

void Workspace::setFindingIgnored(const std::string& findingId, bool ignored) {
  // Only touch(): no week or fact reads the ignored findings here.
  if (ignored) {
    data_.ignoredFindings.insert(findingId);
  } else {
    data_.ignoredFindings.erase(findingId);
  }
  touch();
}

void Workspace::planChanged() {
  // An invalid plan leaves planKeys_ empty; weekKey is reached only after trainingContext
  // succeeded, which needs a valid plan.
  modelPlan_ = model::modelPlan(data_.plan);
  context_.reset();
  planKeys_ = std::make_unique<PlanKeys>();
  if (!modelPlan_) return;
  for (const records::Block& b : data_.plan.blocks) {
    planKeys_->blocks.push_back(dumped(records::toJson(b)));
    planKeys_->blockStamps.push_back(stamps_.of(planKeys_->blocks.back()));
  }
  for (std::size_t i = 0; i < modelPlan_->blocks.size(); ++i) {
    const model::ModelBlock& block = modelPlan_->blocks[i];
    if (!model::inMarathonChain(block)) continue;
    // What a chain week's sessions read of the chain: the long run fixed for it.
    std::map<Day, std::uint64_t>& longRuns = planKeys_->longRuns[i];
    for (const auto& [week, km] : model::longRunPeaks(*modelPlan_, block)) {
      // The km's bit pattern makes any change, however small, give a new text and stamp.
      longRuns[*calendar::parseDate(week)] = stamps_.of("long:" + std::to_string(std::bit_cast<std::uint64_t>(km)));
    }
  }
  std::map<Day, std::string> races;
  for (const model::ModelRace& race : modelPlan_->races) {
    // Only run-lane races with a day count.
    if (race.lane != "run" || !race.day) continue;
    // All run races of one week are joined into one text, so the week gets a single stamp.
    races[calendar::weekStartOf(*race.day)] += dumped(records::toJson(static_cast<const records::Race&>(race))) + "\n";
  }
  for (const auto& [week, text] : races) planKeys_->races[week] = stamps_.of(text);
}

void Workspace::editsChanged(const std::string& weekStart) {
  // A week whose edits are gone loses its stamp; otherwise its new edits are stamped.
  auto it = data_.weekEdits.find(weekStart);
  if (it == data_.weekEdits.end()) {
    editsStamps_.erase(weekStart);
  } else {
    editsStamps_[weekStart] = stamps_.of(dumped(records::toJson(it->second)));
  }
}

void Workspace::activitiesChanged(std::optional<ActivitySplice> splice) {
  ++activitiesChanges_;
  // The current facts are kept as the base for an update. If they were already dropped, this
  // splice is composed onto the one waiting, so two list changes before a read become
  // followedBy(first, second); a missing splice makes the chain empty.
  if (activityFacts_) {
    earlierFacts_ = std::move(activityFacts_);
    earlierSplice_ = splice;
  } else if (earlierSplice_) {
    earlierSplice_ = splice ? std::optional(followedBy(*earlierSplice_, *splice)) : std::nullopt;
  }
  activityFacts_.reset();
  context_.reset();
}

std::expected<ChangeOutcome, std::string> Workspace::apply(const history::PlanChange& change) {
  // data_ is replaced only after applyLocally succeeds, so a failed change leaves everything as it
  // was.
  history::LocalData local{data_.plan, data_.weekEdits, data_.tests};
  std::expected<history::LocalData, std::string> applied = history::applyLocally(std::move(local), change);
  if (!applied) return std::unexpected("invalid field `change`: " + applied.error());
  if (change.kind == history::ChangeKind::WeekEdits) {
    // Weeks with edits before or after the change, so weeks whose edits were removed lose their
    // stamps too.
    std::set<std::string> weeks;
    for (const auto& [week, edits] : data_.weekEdits) weeks.insert(week);
    for (const auto& [week, edits] : applied->weekEdits) weeks.insert(week);
    data_.weekEdits = std::move(applied->weekEdits);
    for (const std::string& week : weeks) editsChanged(week);
  } else if (change.kind == history::ChangeKind::Test) {
    data_.tests = std::move(applied->tests);
    // Tests feed fitness and test weeks, which the context holds.
    context_.reset();
  } else if (isPlanKind(change.kind)) {
    data_.plan = std::move(applied->plan);
    planChanged();
  }
  touch();
  ChangeOutcome outcome;
  outcome.applied = change;
  outcome.commands = history::commandsFor(change);
  return outcome;
}

std::expected<ChangeOutcome, std::string> Workspace::change(history::PlanChange change) {
  // A change that does nothing is neither applied nor recorded; its outcome keeps recorded false.
  if (history::changesNothing(change)) return ChangeOutcome{};
  std::expected<ChangeOutcome, std::string> outcome = apply(change);
  if (!outcome) return outcome;
  // Recorded only once apply has succeeded.
  history_ = history::recordChange(std::move(history_), std::move(change)).history;
  outcome->recorded = true;
  return outcome;
}

std::expected<ChangeOutcome, std::string> Workspace::undo() {
  history::Undone undone = history::undoChange(std::move(history_));
  history_ = std::move(undone.history);
  // Nothing to undo gives an empty outcome and changes no data.
  if (!undone.applied) return ChangeOutcome{};
  std::expected<ChangeOutcome, std::string> outcome = apply(*undone.applied);
  // A change that cannot be undone stays the newest (the inverse of its inverse).
  if (!outcome) history_.push_back(history::inverse(*undone.applied));
  return outcome;
}

const ActivityFacts& Workspace::activityFacts() {
  // Built lazily. With kept facts they are updated by the pending splice, and both are then
  // cleared so they are used once.
  if (!activityFacts_) {
    EffortInputs efforts = effortInputs(data_.activities, data_.settings, data_.healthDays);
    if (earlierFacts_) {
      activityFacts_ = changedFacts(std::move(*earlierFacts_), data_.activities, earlierSplice_, efforts);
      earlierFacts_.reset();
      earlierSplice_.reset();
    } else {
      activityFacts_ = freshFacts(data_.activities, efforts);
    }
  }
  return *activityFacts_;
}

const std::string& Workspace::dailyLoadJson() {
  activityFacts();
  // The text is cached on the facts; byDateJson appends only entries past those already written.
  if (!activityFacts_->dailyJson) activityFacts_->dailyJson = byDateJson(activityFacts_->dailyEntries, activityFacts_->daily);
  return *activityFacts_->dailyJson;
}

const std::string& Workspace::longestRunJson() {
  activityFacts();
  if (!activityFacts_->longestRunJson) {
    activityFacts_->longestRunJson = byDateJson(activityFacts_->longestRunEntries, activityFacts_->longestRun);
  }
  return *activityFacts_->longestRunJson;
}

const std::string& Workspace::weeklyActualsJson() {
  activityFacts();
  ActivityFacts& facts = *activityFacts_;
  if (!facts.weeklyActualsJson) {
    // Appends only the weeks past those already written, then wraps them as an array.
    for (std::size_t i = facts.weekEntries.size(); i < facts.weeklyActuals.size(); ++i) {
      JsonText entry;
      entry.value(load::toJson(facts.weeklyActuals[i]));
      facts.weekEntries.add(entry.str());
    }
    facts.weeklyActualsJson = facts.weekEntries.wrapped('[', ']');
  }
  return *facts.weeklyActualsJson;
}

std::expected<const TrainingContext*, std::string> Workspace::trainingContext() {
  if (!context_) {
    // An error is cached too, and returned until context_ is reset.
    if (!modelPlan_) {
      context_ = std::unexpected("invalid field `plan`: " + modelPlan_.error());
    } else {
      TrainingContext c;
      c.today = data_.today;
      c.planEnd = model::planEnd(*modelPlan_).value_or(calendar::addWeeks(data_.today, kEmptyPlanWeeks));
      c.fitness = trainingFitness(data_.settings, data_.tests, modelPlan_->races, data_.today);
      c.week.vdot = usableVdot(c.fitness.vdot);
      c.week.model = activityFacts().model;
      for (Day w : model::scheduleTestWeeks(*modelPlan_, data_.tests, data_.today, c.planEnd)) {
        c.week.testWeeks.insert(calendar::toIso(w));
      }
      c.week.gymPerWeek = settings::strengthPerWeek(data_.settings);
      context_ = std::move(c);
      // The weeks read the VDOT, the load rates and the gym count of the context
      // (its test weeks only through each week's own flag).
      const model::WeekContext& w = (*context_)->week;
      // Built from the bit pattern of the VDOT, the load model's JSON and the gym count, so any
      // change to them alters every week's key.
      contextStamp_ = stamps_.of(std::to_string(std::bit_cast<std::uint64_t>(w.vdot)) + "|" +
                                 dumped(load::toJson(w.model)) + "|" + std::to_string(*w.gymPerWeek));
    }
  }
  if (!*context_) return std::unexpected(context_->error());
  // Points into context_; valid until the context is next reset.
  return &**context_;
}

Workspace::WeekKey Workspace::weekKey(Day weekStart, const TrainingContext& context) {
  // Precondition: modelPlan_ holds a plan, which trainingContext has checked.
  const model::ModelPlan& plan = *modelPlan_;
  WeekKey key;
  key.context = contextStamp_;
  key.test = context.week.testWeeks.count(calendar::toIso(weekStart)) > 0;
  if (const model::ModelBlock* run = model::blockAt(plan, model::Lane::Run, weekStart)) {
    // The block's position comes from its address in the block vector, which matches the stamp
    // index.
    std::size_t i = static_cast<std::size_t>(run - plan.blocks.data());
    key.run = planKeys_->blockStamps[i];
    if (auto chain = planKeys_->longRuns.find(i); chain != planKeys_->longRuns.end()) {
      if (auto longRun = chain->second.find(weekStart); longRun != chain->second.end()) key.longRun = longRun->second;
    }
  }
  if (const model::ModelBlock* ride = model::blockAt(plan, model::Lane::Ride, weekStart)) {
    key.ride = planKeys_->blockStamps[static_cast<std::size_t>(ride - plan.blocks.data())];
  }
  // Commute km stored as raw bits, so equality is exact.
  key.commuteBits = std::bit_cast<std::uint64_t>(model::commuteKm(plan.commute, weekStart));
  if (auto races = planKeys_->races.find(weekStart); races != planKeys_->races.end()) key.races = races->second;
  // Edits are keyed by ISO text, so the week start is converted before the lookup.
  if (auto edits = editsStamps_.find(calendar::toIso(weekStart)); edits != editsStamps_.end()) key.edits = edits->second;
  return key;
}

std::expected<DerivedWeek, std::string> Workspace::deriveWeek(Day weekStart, const TrainingContext& context) {
  const model::ModelPlan& plan = *modelPlan_;
  std::string w = calendar::toIso(weekStart);
  auto editsIt = data_.weekEdits.find(w);
  const records::WeekEdits* edits = editsIt == data_.weekEdits.end() ? nullptr : &editsIt->second;
  edits::PlanWeekModel weekModel(plan, context.week);
  std::expected<std::vector<model::PlannedSession>, std::string> sessions =
      edits::plannedWeek(weekStart, edits, weekModel);
  if (!sessions) return std::unexpected(sessions.error());
  // Counts every week generated, edited or not, so each derived week carries a distinct generation
  // number.
  ++weeksGenerated_;

  DerivedWeek derived;
  derived.weekStart = weekStart;
  derived.generation = weeksGenerated_;
  derived.sessions = std::move(*sessions);
  WeekFacts facts;
  facts.weekStart = weekStart;
  if (const model::ModelBlock* run = model::blockAt(plan, model::Lane::Run, weekStart)) {
    facts.runBlockId = run->id;
    // Weeks from the block start; for example, a block that started three weeks earlier gives 3.
    facts.runWeekIndex = calendar::weeksBetween(run->start, weekStart);
    // A negative index is never a cutback week.
    facts.lighter = facts.runWeekIndex >= 0 && model::isCutbackWeek(*run, static_cast<std::uint32_t>(*facts.runWeekIndex));
  }
  if (const model::ModelBlock* ride = model::blockAt(plan, model::Lane::Ride, weekStart)) {
    facts.rideBlockId = ride->id;
    facts.rideWeekIndex = calendar::weeksBetween(ride->start, weekStart);
  }
  facts.test = context.week.testWeeks.count(w) > 0;
  facts.race = planKeys_->races.contains(weekStart);
  facts.edited = edits != nullptr;
  derived.summaryJson = weekSummaryJson(facts, derived.sessions);
  return derived;
}

std::expected<const DerivedWeek*, std::string> Workspace::week(Day weekStart) {
  std::expected<const TrainingContext*, std::string> context = trainingContext();
  if (!context) return std::unexpected(context.error());
  WeekKey key = weekKey(weekStart, **context);
  auto it = weeks_.find(weekStart);
  // A cached week is reused only when every stamp in its key is equal.
  if (it != weeks_.end() && it->second.key == key) return &it->second.week;
  std::expected<DerivedWeek, std::string> derived = deriveWeek(weekStart, **context);
  if (!derived) {
    // A week that fails is removed, so an older version is never served.
    if (it != weeks_.end()) weeks_.erase(it);
    return std::unexpected(derived.error());
  }
  CachedWeek& cached = weeks_[weekStart];
  cached.key = key;
  cached.week = std::move(*derived);
  return &cached.week;
}

std::expected<const std::string*, std::string> Workspace::weekSessionsJson(Day weekStart) {
  std::expected<const DerivedWeek*, std::string> derived = week(weekStart);
  if (!derived) return std::unexpected(derived.error());
  DerivedWeek& w = weeks_.find(weekStart)->second.week;  // there since week() answered
  // Session JSON is cached on the week; a regenerated week starts without it.
  if (!w.sessionsJson) {
    Json list = Json::array();
    for (const model::PlannedSession& s : w.sessions) list.push_back(model::toJson(s));
    w.sessionsJson = dumped(list);
  }
  return &*w.sessionsJson;
}

std::expected<const std::vector<model::PlannedSession>*, std::string> Workspace::uneditedWeek(Day weekStart) {
  std::expected<const TrainingContext*, std::string> context = trainingContext();
  if (!context) return std::unexpected(context.error());
  WeekKey key = weekKey(weekStart, **context);
  // With no edits, the unedited week is the week itself, so the main cache serves it.
  if (key.edits == 0) {
    std::expected<const DerivedWeek*, std::string> derived = week(weekStart);
    if (!derived) return std::unexpected(derived.error());
    return &(*derived)->sessions;
  }
  // The edits stamp is zeroed, so this cache tracks everything else the week reads.
  key.edits = 0;
  auto it = uneditedWeeks_.find(weekStart);
  if (it != uneditedWeeks_.end() && it->second.key == key) return &it->second.sessions;
  std::expected<std::vector<model::PlannedSession>, std::string> sessions =
      edits::plannedWeek(weekStart, nullptr, edits::PlanWeekModel(*modelPlan_, (*context)->week));
  if (!sessions) {
    if (it != uneditedWeeks_.end()) uneditedWeeks_.erase(it);
    return std::unexpected(sessions.error());
  }
  // Shares the generation counter with deriveWeek.
  ++weeksGenerated_;
  CachedSessions& cached = uneditedWeeks_[weekStart];
  cached.key = key;
  cached.sessions = std::move(*sessions);
  return &cached.sessions;
}

}  // namespace tarvolen::workspace
