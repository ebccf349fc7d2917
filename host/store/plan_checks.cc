/*
 * Checks plan records before the store writes them. Each function returns success or the first
 * failing check's user-facing message. Checks run in a fixed order: in a plan, a failing race is
 * reported before any goal or block. In a block, lane, start, length, km, overrides, lighter
 * weeks, runs per week and focus follow in that order. Dates go through the store's date check;
 * lanes, distances, priorities, emphases, stages and phases go through the model vocabulary
 * parsers.
 */
#include "host/store/plan_checks.h"

#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/lanes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/vocabulary/race_priorities.h"
#include "core/numbers/rounding.h"
#include "host/store/date_check.h"

namespace tarvolen::host {

namespace {

using records::Block;

// A race result is plausible from a slow walk (0.8 m/s) up to a pace above
// every road-race record (7 m/s).
constexpr double kMinPlausibleSpeedMps = 0.8;
// Speed is distance over result time: a 10000 m race in 3000 s runs at 3.33 m/s and passes; in
// 1000 s it would be 10 m/s and is refused.
constexpr double kMaxPlausibleSpeedMps = 7.0;
constexpr std::uint32_t kMinBlockWeeks = 1;
constexpr std::uint32_t kMaxBlockWeeks = 104;  // two years
constexpr std::uint32_t kMinRunsPerWeek = 2;
constexpr std::uint32_t kMinFocusRunsPerWeek = 3;
constexpr std::uint32_t kMaxRunsPerWeek = 7;

// Lets a check hand its message straight back as a failed CheckResult.
std::unexpected<std::string> refuse(std::string message) { return std::unexpected(std::move(message)); }

bool isLane(std::string_view lane) { return model::parseLane(lane).has_value(); }

bool isUnicodeSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// True when the UTF-8 text holds nothing but white space (of any script).
bool isBlank(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The sequence length comes from the lead byte alone: below 0x80 one byte, from 0xF0 four,
    // from 0xE0 three, anything else two. A sequence that would run past the end makes the text
    // count as not blank.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (i + length > s.size()) return false;
    // The lead keeps only its payload bits, and each following byte adds six. For length 3 the
    // mask is 0x3F >> 2 = 0x0F, so the bytes E3 80 80 give 3, then 0xC0, then 0x3000.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (!isUnicodeSpace(c)) return false;
    i += length;
  }
  return true;
}

// Rounds to no decimals, so 2710 s prints as "45".
std::string wholeMinutes(double seconds) { return numbers::formatFixed(seconds / 60.0, 0); }

CheckResult checkBlockFocus(const Block& block, const records::BlockFocus& focus) {
  const std::string prefix = "block '" + block.name + "' ";
  if (!model::parseDistanceClass(focus.distance)) {
    return refuse(prefix + "has an unknown focus distance '" + focus.distance + "'");
  }
  if (focus.emphasis && !model::parseEmphasis(*focus.emphasis)) return refuse(prefix + "has an unknown emphasis");
  if (focus.stage && !model::parseStage(*focus.stage)) return refuse(prefix + "has an unknown stage");
  if (focus.phase && !model::parsePhase(*focus.phase)) return refuse(prefix + "has an unknown phase");
  // Focus runs per week, when set, must lie in 3–7, one more than the block's own minimum of 2.
  if (focus.runsPerWeek && (*focus.runsPerWeek < kMinFocusRunsPerWeek || *focus.runsPerWeek > kMaxRunsPerWeek)) {
    return refuse(prefix + "must have 3–7 runs per week");
  }
  return {};
}

}  // namespace

CheckResult checkRace(const records::Race& race) {
  if (!isLane(race.lane)) return refuse("unknown lane '" + race.lane + "'");
  if (!isHostDate(race.date)) return refuse("invalid race date '" + race.date + "'");
  if (!model::parseRacePriority(race.priority)) {
    return refuse("invalid priority '" + race.priority + "'");
  }
  if (isBlank(race.name)) return refuse("race name is empty");
  // A result time is optional. When present it must be above zero, and the negated test also
  // refuses NaN. If the distance is known as well, the resulting speed must also be plausible.
  if (race.resultTimeS) {
    if (!(*race.resultTimeS > 0)) return refuse("race result must be a positive time");
    if (race.distanceM) {
      const double speed = *race.distanceM / *race.resultTimeS;
      if (!(speed >= kMinPlausibleSpeedMps && speed <= kMaxPlausibleSpeedMps)) {
        return refuse(race.name + " in " + wholeMinutes(*race.resultTimeS) + " min isn't a plausible result");
      }
    }
  }
  return {};
}

CheckResult checkGoal(const records::Goal& goal) {
  // Only long-term goals have a date and only consistency goals a lane to check; every other goal
  // kind passes.
  if (const auto* longTerm = std::get_if<records::LongTermGoal>(&goal)) {
    if (!isHostDate(longTerm->byDate)) return refuse("invalid date '" + longTerm->byDate + "'");
  }
  if (const auto* consistency = std::get_if<records::ConsistencyGoal>(&goal)) {
    if (!isLane(consistency->lane)) return refuse("unknown lane '" + consistency->lane + "'");
  }
  return {};
}

CheckResult checkBlock(const Block& block) {
  const std::string prefix = "block '" + block.name + "' ";
  if (!isLane(block.lane)) return refuse("unknown lane '" + block.lane + "'");
  if (!isHostMonday(block.startWeek)) {
    return refuse(prefix + "must start on a Monday (got " + block.startWeek + ")");
  }
  if (block.weeks < kMinBlockWeeks || block.weeks > kMaxBlockWeeks) return refuse(prefix + "must last 1–104 weeks");
  if (block.startKm < 0 || block.peakKm < 0) return refuse(prefix + "has negative km");
  // Negative override km is refused before any override key is read, so a block with both faults
  // reports the km.
  for (const auto& [key, km] : block.overrides) {
    if (km < 0) return refuse(prefix + "has negative km");
  }
  // The overrides map is in ascending text order of its keys, so the first
  // key named is the first such key in that order.
  for (const auto& [key, km] : block.overrides) {
    // overrideWeekIndex gives a zero-based week. A key it cannot read, or a week at or past
    // block.weeks, is refused, so a 4-week block accepts weeks 0 to 3 only.
    auto week = records::overrideWeekIndex(key);
    if (!week || *week >= block.weeks) {
      return refuse(prefix + "has an override for week '" + key + "' outside the block");
    }
  }
  if (block.cutbackWeeks) {
    for (std::uint32_t week : *block.cutbackWeeks) {
      if (week >= block.weeks) return refuse(prefix + "has a lighter week outside the block");
    }
  }
  if (block.runsPerWeek && (*block.runsPerWeek < kMinRunsPerWeek || *block.runsPerWeek > kMaxRunsPerWeek)) {
    return refuse(prefix + "must have 2–7 runs per week");
  }
  if (block.focus) return checkBlockFocus(block, *block.focus);
  return {};
}

CheckResult checkCommuteKm(double km) {
  if (km < 0) return refuse("commute km must be ≥ 0");
  return {};
}

CheckResult checkCommuteException(std::string_view weekStart, std::optional<double> km) {
  if (!isHostMonday(weekStart)) {
    return refuse("commute exception must be on a Monday (got " + std::string(weekStart) + ")");
  }
  if (km) return checkCommuteKm(*km);
  return {};
}

CheckResult checkPlan(const records::Plan& plan) {
  for (const auto& race : plan.races) {
    if (auto r = checkRace(race); !r) return r;
  }
  for (const auto& goal : plan.goals) {
    if (auto r = checkGoal(goal); !r) return r;
  }
  for (const auto& block : plan.blocks) {
    if (auto r = checkBlock(block); !r) return r;
  }
  if (auto r = checkCommuteKm(plan.commute.kmPerWeek); !r) return r;
  for (const auto& [weekStart, km] : plan.commute.exceptions) {
    if (auto r = checkCommuteException(weekStart, km); !r) return r;
  }
  return {};
}

CheckResult checkWeekEdits(const records::WeekEdits& edits) {
  if (!isHostMonday(edits.weekStart)) {
    return refuse("week edits must start on a Monday (got " + edits.weekStart + ")");
  }
  for (const auto& [id, edit] : edits.sessions) {
    // Session edits only have to be JSON objects; their fields are not checked here.
    if (!edit.is_object()) return refuse("edit for session '" + id + "' must be an object");
  }
  for (const auto& session : edits.added) {
    // An added session needs string "id" and "date" members; the date text itself is not run
    // through the date check.
    const bool ok = session.is_object() && session.contains("id") && session["id"].is_string() &&
                    session.contains("date") && session["date"].is_string();
    if (!ok) return refuse("added sessions need an id and a date");
  }
  return {};
}

CheckResult checkFitnessTest(const records::FitnessTest& test) {
  if (!isHostDate(test.date)) return refuse("invalid test date '" + test.date + "'");
  // The negated form also refuses a NaN distance or duration, so the division below always has two
  // positive operands.
  if (!(test.durationS > 0 && test.distanceM > 0)) return refuse("test distance and duration must be positive");
  const double speed = test.distanceM / test.durationS;
  // Test speed must lie within 1.5–7.0 m/s: 3000 m in 720 s is 4.17 m/s and passes.
  if (!(speed >= 1.5 && speed <= 7.0)) {
    return refuse(numbers::formatFixed(test.distanceM / 1000.0, 2) + " km in " + wholeMinutes(test.durationS) +
                  " min isn't a plausible running test");
  }
  if (test.avgHrLast20 && !(*test.avgHrLast20 >= 80 && *test.avgHrLast20 <= 230)) {
    return refuse("average HR " + numbers::formatShortest(*test.avgHrLast20) + " is out of range");
  }
  return {};
}

}  // namespace tarvolen::host
