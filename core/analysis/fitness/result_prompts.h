#pragma once
// Asking for the result of a race just run, and reading the typed finish time.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/records/plan.h"

namespace tarvolen::fitness {

struct ResultPrompt {
  std::string raceId;
  std::string raceName;
  std::string date;
  std::string title;  // "How did {name} go?"
  std::string inputName;  // "{name} finish time"
};

// One prompt per running race with a distance, no result yet, dated today or
// up to 30 days before, in the races' order. A race whose date is no date is
// never prompted.
std::vector<ResultPrompt> resultPrompts(std::span<const records::Race> races, calendar::Day today);

struct ResultEntry {
  std::optional<double> timeS;  // none while the text is no time
  std::optional<std::string> vdotText;  // "VDOT 52.5" while it is one and the race has a distance
};

ResultEntry readResultEntry(const std::string& text, std::optional<double> distanceM);

}  // namespace tarvolen::fitness
