/*
 * Lists the recovery-chart periods and picks which offered one to show, from the span of recorded
 * health days and a stored choice.
 */
#include "core/analysis/readiness/health_periods.h"

#include <algorithm>

#include "core/analysis/marathon_estimate/day_numbers.h"

namespace tarvolen::readiness {

std::optional<HealthPeriod> healthPeriodFromId(std::string_view id) {
  for (const HealthPeriod& p : kHealthPeriods)
    if (p.id == id) return p;
  return std::nullopt;
}

PeriodChoices periodChoices(std::span<const records::HealthDay> days, const std::string& date,
                            std::optional<std::string_view> stored) {
  std::optional<long> end = marathon::dayNumber(date);
  std::optional<long> first;
  for (const records::HealthDay& d : days)
    if (std::optional<long> n = marathon::dayNumber(d.date); n && (!first || *n < *first)) first = n;
  // The span is 0 when `date` or every day's date fails to give a day number, so only the first
  // two periods are offered.
  long span = end && first ? *end - *first : 0;
  PeriodChoices out;
  for (std::size_t i = 0; i < std::size(kHealthPeriods); ++i)
    if (i < 2 || kHealthPeriods[i].days <= span + 14) out.offered.push_back(kHealthPeriods[i]);
  // offered always holds at least two periods, so index 1 exists. A stored id that is not offered
  // falls back to it.
  out.chosen = out.offered[1];
  if (stored)
    for (const HealthPeriod& p : out.offered)
      if (p.id == *stored) out.chosen = p;
  return out;
}

}  // namespace tarvolen::readiness
