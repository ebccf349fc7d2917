/*
 * Turns WeekFacts into the words of the overview. weekInsight builds the single status line from
 * the block and the races. weekSubtitle chooses between a phase text and the block template's
 * description. noBlockBanner shows only for an empty, unplanned week. The weekday tables serve
 * both this file and the other page builders.
 */
#include "core/workspace/week_page/overview_text.h"

#include <array>

#include "core/model/blocks/library.h"

namespace tarvolen::week_page {

namespace {

// Indexed by calendar::weekdayIndex, so the order here must match that index, Monday first.
constexpr std::array<std::string_view, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 7> kWeekdaysShort = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Used only for focused blocks of the kinds accepted by phaseSpeaksFor. The empty return covers a
// phase outside the listed values.
std::string_view phaseText(model::Phase phase) {
  switch (phase) {
    case model::Phase::Base:
      return "Mostly easy volume with hill sprints and fartlek: builds the aerobic base and the legs for faster work.";
    case model::Phase::Hills:
      return "Hill repeats build strength and running economy, with VO2max at less impact; threshold keeps ticking "
             "over.";
    case model::Phase::Speed:
      return "Repetitions sharpen speed and economy before the race-specific work; threshold keeps ticking over.";
    case model::Phase::Threshold:
      return "Threshold work raises the pace you can hold for about an hour; intervals keep VO2max, the long run "
             "keeps endurance.";
    case model::Phase::Specific: return "Race-specific work at and around goal pace, with the long run kept.";
  }
  return "";
}

// The kinds whose purpose follows the phase when the block has a focus.
bool phaseSpeaksFor(model::BlockKind kind) {
  // Any other kind, and any unfocused block, falls back to the template description in
  // weekSubtitle.
  return kind == model::BlockKind::Base || kind == model::BlockKind::Volume || kind == model::BlockKind::Threshold ||
         kind == model::BlockKind::Speed || kind == model::BlockKind::Build;
}

}  // namespace

std::string_view weekdayName(calendar::Day day) { return kWeekdays[calendar::weekdayIndex(day)]; }
std::string_view weekdayShort(calendar::Day day) { return kWeekdaysShort[calendar::weekdayIndex(day)]; }

std::string weekInsight(const WeekFacts& facts) {
  std::string out;
  if (facts.block) {
    // index is 0-based, so index 2 of a 4-week block reads "week 3 of 4".
    out = facts.block->name + ", week " + std::to_string(facts.block->index + 1) + " of " +
          std::to_string(facts.block->weeks);
    if (facts.block->cutback) out += " \u00b7 cutback week";
  } else {
    out = "No running block this week";
  }
  // A race this week takes priority, and the next race is then not mentioned even if there is one.
  if (facts.raceThisWeek) {
    out += " \u00b7 race on " + std::string(weekdayName(facts.raceThisWeek->day));
  } else if (facts.nextRace) {
    int n = facts.nextRace->weeksAway;
    // Only n above 1 is plural, so 1 reads "1 week to" and 3 reads "3 weeks to".
    out += " \u00b7 " + std::to_string(n) + (n > 1 ? " weeks" : " week") + " to " + facts.nextRace->name;
  }
  return out;
}

std::string weekSubtitle(const WeekFacts& facts) {
  // Without a block nothing is said, not even the cutback sentence, since cutback belongs to the
  // block.
  if (!facts.block) return "";
  std::string out;
  if (facts.block->cutback) out = "Volume eases this week so the previous weeks can sink in. ";
  // For a kind the model does not know, only the cutback sentence is returned, or an empty string.
  if (!facts.block->kind) return out;
  model::BlockKind kind = *facts.block->kind;
  if (facts.block->focused && phaseSpeaksFor(kind)) {
    out += phaseText(facts.block->phase);
  } else if (const model::BlockTemplate* t = model::templateForKind(model::Lane::Run, kind)) {
    out += t->description;
  }
  return out;
}

std::optional<std::string> noBlockBanner(const WeekFacts& facts, bool hasRuns) {
  // The banner needs both conditions: no run block and no run session. A planned or added run
  // hides it.
  if (facts.block || hasRuns) return std::nullopt;
  return "No running block covers this week, so no runs are planned. Add a block in the season view or Macro plan, "
         "or add sessions to a day with \u201c+ Add\u201d.";
}

}  // namespace tarvolen::week_page
