#pragma once
// The coach's report of an opened progress file.
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/share/progress_file.h"

namespace tarvolen::share {

struct ReportWeek {
  std::string weekStart;
  std::optional<std::string> block;
  double plannedKm = 0;
  double doneKm = 0;
  std::optional<double> donePct;  // done ÷ planned in %, rounded; none without a plan
  int runs = 0;
  double longestRunKm = 0;
  IntensityMix mix;
};

struct ReportRace {
  std::string name;
  std::string date;
  std::optional<double> distanceM;
  std::optional<double> resultTimeS;
  std::optional<double> targetTimeS;  // of its race goal
};

struct ProgressReport {
  std::string athlete;
  std::string from;
  std::string to;
  std::string exportedAt;
  // Over the weeks with planned km above 0.
  double plannedKm = 0;
  double doneKm = 0;  // rounded
  std::string done;   // "{pct} %" or "no plan"
  int weeksPlanned = 0;
  int weeksReached = 0;  // weeks done to at least 80 % of their plan
  std::vector<ReportWeek> weeks;
  std::vector<ProgressTest> tests;
  std::vector<ReportRace> races;  // with a result or a race-goal target
  ProgressFitness fitness;
  std::vector<records::Block> ahead;
};

ProgressReport progressReport(const ProgressFile& file);
Json toJson(const ProgressReport& report);

}  // namespace tarvolen::share
