/*
 * Generates one calendar week of planned sessions from a plan: the run block's runs, a race on its
 * day, gym sessions, commute rides and ride-block rides. generateWeek finds the run block, race
 * and ride block for the week start. runSessions then chooses a day layout, fits it to the week's
 * km and ride days, resolves each slot, builds it through buildRun and rebalances the easy km
 * once. Session ids combine the ISO week start, sport, day and kind, and the stored choices are
 * looked up by these ids, so changing the id format detaches saved choices. Every session then
 * gets its load and the week is sorted; any build error comes back as the unexpected string.
 */
#include "core/model/weeks/generate_week.h"

#include <algorithm>
#include <cmath>

#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/lane_weeks.h"
#include "core/model/plan_lookup.h"
#include "core/model/weeks/day_layout.h"
#include "core/model/weeks/gym_and_ride.h"
#include "core/model/weeks/long_run_peaks.h"
#include "core/model/weeks/run_session_builder.h"
#include "core/model/weeks/session_load.h"
#include "core/model/weeks/week_layout.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {

using calendar::Day;

// A focused week whose km per run falls below this is cut to floor(km / 6) runs.
constexpr double kMinFocusedKmPerRun = 6;
constexpr double kMinDayKm = 3;
// A gap between the target km and the built km smaller than this is left as it is.
constexpr double kRebalanceThresholdKm = 0.5;
// Gym days as week-day indices; a count of 1 uses only Tuesday.
constexpr int kGymDays[] = {1, 3};  // Tuesday, then Thursday
constexpr int kCommuteDays = 5;  // Monday to Friday

double roundKm(double km) { return numbers::roundToDecimals(km, 1); }
// Rounds a day's km to the nearest 0.5 and lifts anything below 3 km to 3.
double halfKm(double km) { return std::max(kMinDayKm, numbers::roundToStep(km, 0.5)); }

struct WeekRace {
  const records::Race* race = nullptr;
  int day = 0;
};

// Returns the first run-lane race dated within the seven days from weekStart, together with its
// offset into the week. Any later race in the same week is not returned.
std::optional<WeekRace> raceOfWeek(const ModelPlan& plan, Day weekStart) {
  for (const ModelRace& race : plan.races) {
    if (race.lane != "run" || !race.day) continue;
    int day = calendar::daysBetween(weekStart, *race.day);
    if (day >= 0 && day < 7) return WeekRace{&race, day};
  }
  return std::nullopt;
}

// The ride block covering the week with its layout; none for other kinds.
struct RideWeek {
  const ModelBlock* block = nullptr;
  DayLayout layout;
  double km = 0;
};

// Only Cycling and CyclingMaintenance blocks count. The week's km is the block's planned km at
// this week's index, or 0 outside the block's weeks, and the layout is the fixed ride template.
std::optional<RideWeek> rideWeek(const ModelPlan& plan, Day weekStart) {
  const ModelBlock* block = blockAt(plan, Lane::Ride, weekStart);
  if (block == nullptr) return std::nullopt;
  std::optional<BlockKind> kind = parseBlockKind(block->kind);
  if (!kind || (*kind != BlockKind::Cycling && *kind != BlockKind::CyclingMaintenance)) return std::nullopt;
  std::vector<double> kms = blockWeekKm(*block);
  int i = calendar::weeksBetween(blockStart(*block), weekStart);
  double km = i >= 0 && i < static_cast<int>(kms.size()) ? kms[i] : 0;
  return RideWeek{block, dayTemplate(*kind), km};
}

// One run slot of the week, ready to build.
struct RunSlot {
  int day = 0;
  SlotType type = SessionKind::Easy;  // resolved
  double share = 0;
  double dayKm = 0;
};

// Easy runs take up what the other runs of the week leave over.
bool isFlexible(SlotType type) {
  return type == SessionKind::Easy || type == SessionKind::Recovery || type == SessionKind::Strides;
}

struct RunWeek {
  const ModelBlock* block = nullptr;
  RunBlockFacts facts;
  int weekIndex = 0;
  double weekKm = 0;
  double progress = 1;
  bool lighter = false;
};

std::expected<PlannedSession, std::string> buildRun(const RunWeek& week, const RunSlot& slot, Day weekStart,
                                                    const WeekContext& context, const SessionChoices& choices) {
  SessionKind kind = slotSessionKind(slot.type).value_or(SessionKind::Easy);
  // The id uses the slot's own kind, not a type a stored choice replaces it with, so the choice
  // stays attached after it changes the session.
  std::string id = calendar::toIso(weekStart) + ":run:" + std::to_string(slot.day) + ":" + std::string(sessionKindKey(kind));
  const ModelBlock& b = *week.block;
  SessionKind type = kind;
  SessionOptions options;
  options.dayKm = slot.dayKm;
  options.progress = week.progress;
  options.cutback = week.lighter;
  options.blockKind = week.facts.kind;
  options.weekIndex = week.weekIndex;
  options.vdot = context.vdot;
  options.paces = &context.paces();
  options.weekKm = week.weekKm;
  options.stage = week.facts.stage;
  // Focus details are set only for a focused block; a taper gets them without a phase.
  if (week.facts.focused()) {
    SessionFocus focus;
    focus.distance = *week.facts.focusDistance;
    if (b.focus->stage) focus.stage = parseStage(*b.focus->stage);
    options.focus = focus;
    options.band = week.facts.level;
    if (week.facts.kind != BlockKind::Taper) options.phase = week.facts.phase;
  }

  bool chosen = false;
  if (auto it = choices.find(id); it != choices.end()) {
    const SessionChoice& choice = it->second;
    // A stored choice of a kind that is no run built from steps is ignored.
    if (choice.type && isBuildableRunKind(*choice.type)) type = *choice.type;
    // The format index and long variant apply even when the stored type was ignored. chosen marks
    // the session as one the user picked.
    options.formatIndex = choice.format;
    if (choice.longVariant) options.longVariant = parseLongVariant(*choice.longVariant);
    chosen = true;
  }
  std::expected<BuiltRunSession, std::string> built = buildRunSession(type, options);
  if (!built) return std::unexpected(built.error());

  PlannedSession s;
  s.id = std::move(id);
  s.date = calendar::toIso(calendar::addDays(weekStart, slot.day));
  s.plannedDate = s.date;
  s.sport = Sport::Run;
  s.type = type;
  s.title = std::move(built->title);
  // Km (one decimal) and duration (whole seconds) come from the built workout, not from the slot's
  // planned km.
  s.km = roundKm(built->distanceM / 1000);
  s.durationS = static_cast<std::int64_t>(numbers::roundHalfUp(built->durationS));
  s.workout = std::move(built->workout);
  s.blockId = b.id;
  s.note = std::move(built->note);
  s.chosen = chosen;
  return s;
}

std::expected<std::vector<PlannedSession>, std::string> buildRuns(const RunWeek& week, const std::vector<RunSlot>& slots,
                                                                  Day weekStart, const WeekContext& context,
                                                                  const SessionChoices& choices) {
  std::vector<PlannedSession> runs;
  for (const RunSlot& slot : slots) {
    std::expected<PlannedSession, std::string> s = buildRun(week, slot, weekStart, context, choices);
    if (!s) return std::unexpected(s.error());
    runs.push_back(std::move(*s));
  }
  return runs;
}

std::expected<std::vector<PlannedSession>, std::string> runSessions(const ModelPlan& plan, const ModelBlock& block,
                                                                    Day weekStart, std::optional<WeekRace> race,
                                                                    const std::optional<RideWeek>& ride,
                                                                    const WeekContext& context,
                                                                    const SessionChoices& choices) {
  std::expected<RunBlockFacts, std::string> facts = runBlockFacts(block);
  if (!facts) return std::unexpected(facts.error());
  RunWeek week{.block = &block, .facts = *facts};
  week.weekIndex = calendar::weeksBetween(blockStart(block), weekStart);
  std::vector<double> kms = blockWeekKm(block);
  // A week outside the block's list of weeks gives no runs rather than an error.
  if (week.weekIndex < 0 || week.weekIndex >= static_cast<int>(kms.size())) return std::vector<PlannedSession>{};
  week.weekKm = kms[week.weekIndex];
  // Progress runs from 0 in the block's first week to 1 in its last, so week 2 of a 5-week block
  // is 0.5. A one-week block counts as 1.
  week.progress = block.weeks > 1 ? static_cast<double>(week.weekIndex) / (block.weeks - 1) : 1;
  week.lighter = isCutbackWeek(block, static_cast<std::uint32_t>(week.weekIndex));
  double K = week.weekKm;
  double easyPace = context.paces().middle(Zone::E);

  DayLayout layout = focusAdaptedLayout(block, week.facts);
  std::vector<int> rideDays;
  if (ride) {
    for (const DaySlot& s : ride->layout) rideDays.push_back(s.day);
  }
  layout = layoutForVolume(week.facts, std::move(layout), K, easyPace, rideDays);
  // A focused week keeps enough km per run to be worth running.
  if (week.facts.focused() && !week.facts.chosenRunsPerWeek && layout.size() > 3 &&
      K / static_cast<double>(layout.size()) < kMinFocusedKmPerRun) {
    // For example, 30 km over 6 runs is 5 km each, so the week is cut to floor(30 / 6) = 5 runs.
    // This is skipped when the runner chose a run count or the layout has at most 3 runs.
    layout = setRunCount(std::move(layout), std::floor(K / kMinFocusedKmPerRun));
  }
  std::optional<double> longCap = longRunCapKm(week.facts, easyPace);

  // Test weeks are keyed by the ISO week start. The test slot goes in after the volume fit, so
  // that fit cannot remove it.
  if (context.testWeeks.count(calendar::toIso(weekStart)) > 0) layout = withTestSlot(std::move(layout));

  std::optional<double> plannedLong;
  // In a marathon focus, the long run takes its km from the planned peaks for this week instead of
  // its share, and that km is not capped.
  if (week.facts.focusDistance == DistanceClass::Marathon) {
    std::map<std::string, double> peaks = longRunPeaks(plan, block);
    if (auto it = peaks.find(calendar::toIso(weekStart)); it != peaks.end()) plannedLong = it->second;
  }

  std::vector<RunSlot> slots;
  double keptShare = 0;
  for (const DaySlot& s : layout) {
    // Runs on or after the race day are dropped, and their share is left out of keptShare.
    if (race && s.day >= race->day) continue;
    RunSlot slot{.day = s.day, .type = resolveSlotType(s, K, week.weekIndex), .share = s.share};
    bool isLong = slot.type == SessionKind::Long;
    // For example, a share of .30 of 40 km gives 12 km. That is capped by the long-run cap when
    // one exists, then halfKm rounds it to 0.5 and lifts anything under 3 km to 3.
    double km = isLong && plannedLong ? *plannedLong : s.share * K;
    if (isLong && !plannedLong && longCap) km = std::min(km, *longCap);
    slot.dayKm = halfKm(km);
    keptShare += s.share;
    slots.push_back(slot);
  }

  std::expected<std::vector<PlannedSession>, std::string> runs = buildRuns(week, slots, weekStart, context, choices);
  if (!runs) return runs;

  // One rebalance: easy runs, recovery runs and strides absorb what the
  // workouts' own distances moved away from the week's km.
  double target = race ? K * (keptShare == 0 ? 1 : keptShare) : K;
  double builtKm = 0;
  for (const PlannedSession& s : *runs) builtKm += s.km;
  double diff = target - builtKm;
  double flexibleKm = 0;
  for (const RunSlot& s : slots) {
    if (isFlexible(s.type)) flexibleKm += s.dayKm;
  }
  if (std::fabs(diff) >= kRebalanceThresholdKm && flexibleKm > 0) {
    // Only the flexible slots' km change, so only they are built again; the
    // other sessions depend on nothing that moved.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // runs[i] matches slots[i] because buildRuns builds the slots in order.
      RunSlot& s = slots[i];
      if (!isFlexible(s.type)) continue;
      // Each flexible slot takes the gap in proportion to its km: 3 km short with 8 km and 4 km
      // slots adds 2 km and 1 km. halfKm's rounding and 3 km floor mean the total need not reach
      // the target exactly.
      s.dayKm = halfKm(s.dayKm + diff * s.dayKm / flexibleKm);
      std::expected<PlannedSession, std::string> rebuilt = buildRun(week, s, weekStart, context, choices);
      if (!rebuilt) return std::unexpected(rebuilt.error());
      (*runs)[i] = std::move(*rebuilt);
    }
  }
  return runs;
}

// A race without a distance gets 0 km and 0 s. Otherwise its duration is the race time predicted
// from the context's VDOT.
PlannedSession raceSession(const records::Race& race, int day, Day weekStart, const ModelBlock* runBlock,
                           const WeekContext& context) {
  PlannedSession s;
  s.id = calendar::toIso(weekStart) + ":run:" + std::to_string(day) + ":race";
  s.date = calendar::toIso(calendar::addDays(weekStart, day));
  s.plannedDate = s.date;
  s.sport = Sport::Run;
  s.type = SessionKind::Race;
  s.title = race.name;
  double metres = race.distanceM.value_or(0);
  s.km = roundKm(metres / 1000);
  s.durationS = metres > 0 ? static_cast<std::int64_t>(numbers::roundHalfUp(raceSeconds(context.vdot, metres))) : 0;
  if (runBlock) s.blockId = runBlock->id;
  s.raceId = race.id;
  return s;
}

// Sets the shared id, date, sport, type and title; the caller fills in km, duration and block
// where needed.
PlannedSession daySession(Day weekStart, int day, std::string id, Sport sport, SessionKind type, std::string title) {
  PlannedSession s;
  s.id = std::move(id);
  s.date = calendar::toIso(calendar::addDays(weekStart, day));
  s.plannedDate = s.date;
  s.sport = sport;
  s.type = type;
  s.title = std::move(title);
  return s;
}

}  // namespace

std::expected<std::vector<PlannedSession>, std::string> generateWeek(const ModelPlan& plan, calendar::Day date,
                                                                      const WeekContext& context,
                                                                      const SessionChoices& choices) {
  Day weekStart = calendar::weekStartOf(date);
  std::string w = calendar::toIso(weekStart);
  // All three lookups use the week start, so any date in the same week gives the same result.
  const ModelBlock* runBlock = blockAt(plan, Lane::Run, weekStart);
  std::optional<WeekRace> race = raceOfWeek(plan, weekStart);
  std::optional<RideWeek> ride = rideWeek(plan, weekStart);

  std::vector<PlannedSession> sessions;
  if (runBlock) {
    std::expected<std::vector<PlannedSession>, std::string> runs =
        runSessions(plan, *runBlock, weekStart, race, ride, context, choices);
    if (!runs) return runs;
    sessions = std::move(*runs);
  }
  // The race is added even when there is no run block, and then it has no block id.
  if (race) sessions.push_back(raceSession(*race->race, race->day, weekStart, runBlock, context));

  // Gym sessions are added only in a run-block week without a race, and only for kinds that allow
  // gym.
  if (runBlock && !race) {
    std::optional<BlockKind> kind = parseBlockKind(runBlock->kind);
    if (kind && !excludesGym(*kind)) {
      // Defaults to two and is clamped to 0..2 because kGymDays holds two days.
      int count = std::clamp(context.gymPerWeek.value_or(2), 0, 2);
      for (int i = 0; i < count; ++i) {
        int day = kGymDays[i];
        FixedSession gym = gymSession();
        PlannedSession s =
            daySession(weekStart, day, w + ":gym:" + std::to_string(day), Sport::Gym, SessionKind::Gym, gym.title);
        s.durationS = gym.durationS;
        s.blockId = runBlock->id;
        sessions.push_back(std::move(s));
      }
    }
  }

  double commute = commuteKm(plan.commute, weekStart);
  if (commute > 0) {
    // The week's commute km is split evenly over five days, so 50 km gives 10 km a day. The race
    // day's share is dropped, not moved to another day.
    double km = commute / kCommuteDays;
    for (int day = 0; day < kCommuteDays; ++day) {
      if (race && race->day == day) continue;
      PlannedSession s = daySession(weekStart, day, w + ":ride:" + std::to_string(day) + ":commute", Sport::Ride,
                                    SessionKind::Commute, "Commute " + numbers::formatShortest(roundKm(km)) + " km");
      s.km = roundKm(km);
      // The duration uses the unrounded daily km.
      s.durationS = rideSeconds(km, kCommuteKmPerHour);
      sessions.push_back(std::move(s));
    }
  }

  if (ride) {
    for (const DaySlot& slot : ride->layout) {
      // Each ride's km is its share of the ride week's km, rounded half up to whole km. A day that
      // rounds to 0, such as .35 of 1 km, is skipped.
      double km = numbers::roundHalfUp(slot.share * ride->km);
      if (km <= 0) continue;
      FixedSession rideDay = rideSession(km);
      PlannedSession s = daySession(weekStart, slot.day, w + ":ride:" + std::to_string(slot.day) + ":ride", Sport::Ride,
                                    SessionKind::Ride, rideDay.title);
      s.km = rideDay.km;
      s.durationS = rideDay.durationS;
      s.blockId = ride->block->id;
      sessions.push_back(std::move(s));
    }
  }

  // Load is set only here, once every sport's sessions are in the list.
  for (PlannedSession& s : sessions) s.load = sessionLoad(s, context);
  sortWeek(sessions);
  return sessions;
}

}  // namespace tarvolen::model
