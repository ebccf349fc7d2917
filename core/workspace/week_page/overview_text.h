#pragma once
// The words of the week overview: the insight line, the subtitle that says
// what the block is for, and the banner of a week nobody planned runs for.
#include <optional>
#include <string>

#include "core/workspace/week_page/week_facts.h"

namespace tarvolen::week_page {

// "<block name>, week <i> of <n>" or "No running block this week", then
// " · cutback week", then " · race on <weekday>" for a race this week or
// " · <n> week(s) to <race>" for the next run race.
std::string weekInsight(const WeekFacts& facts);

// "Volume eases this week so the previous weeks can sink in. " in a cutback
// week, then the block's purpose: its phase's text for a focused base, volume,
// threshold, speed or build block, else its kind's template description.
// Empty without a run block.
std::string weekSubtitle(const WeekFacts& facts);

// The banner for a week with no run block and no runs; none otherwise.
std::optional<std::string> noBlockBanner(const WeekFacts& facts, bool hasRuns);

// "Monday" … "Sunday" of a day.
std::string_view weekdayName(calendar::Day day);
// "Mon" … "Sun" of a day.
std::string_view weekdayShort(calendar::Day day);

}  // namespace tarvolen::week_page
