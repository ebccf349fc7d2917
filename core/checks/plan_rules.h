#pragma once
// The plan rules, one function each, in rule order. Each returns its findings
// unsorted; plan_checks.h runs them all and sorts.
#include <vector>

#include "core/checks/finding.h"
#include "core/checks/plan_facts.h"

namespace tarvolen::checks {

// Blocks (block_rules.cc).
std::vector<Finding> overlapRule(const PlanFacts& facts);
std::vector<Finding> blockTypeFitRule(const PlanFacts& facts);
std::vector<Finding> blockRampRule(const PlanFacts& facts);
std::vector<Finding> blockNoCutbackRule(const PlanFacts& facts);

// Races (race_rules.cc).
std::vector<Finding> taperRule(const PlanFacts& facts);
std::vector<Finding> recoveryRule(const PlanFacts& facts);
std::vector<Finding> taperDepthRule(const PlanFacts& facts);
std::vector<Finding> aRacesCloseRule(const PlanFacts& facts);

// Weekly volume (volume_rules.cc).
std::vector<Finding> gapRule(const PlanFacts& facts);
std::vector<Finding> volumeJumpRule(const PlanFacts& facts);
std::vector<Finding> planStartRule(const PlanFacts& facts);
std::vector<Finding> consistencyRule(const PlanFacts& facts);

// Goals (goal_rules.cc). goal-fit and long-runs-32 come from one pass.
struct GoalFitFindings {
  std::vector<Finding> goalFit;
  std::vector<Finding> longRuns;
};
GoalFitFindings goalFitRules(const PlanFacts& facts);
std::vector<Finding> goalNoRaceRule(const PlanFacts& facts);

// The typical peak km/week of a marathon goal time: 110 up to 2:45:00, 100 up
// to 2:50:00, 90 up to 3:00:00, 80 up to 3:10:00, 70 up to 3:20:00, 60 up to
// 3:40:00, else 50.
double typicalMarathonPeakKm(double marathonTimeS);

}  // namespace tarvolen::checks
