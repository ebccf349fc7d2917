#pragma once
// The week rules, one function each, and what they share about the week's
// sessions. week_checks.h runs them in rule order.
#include <optional>
#include <string>
#include <vector>

#include "core/checks/finding.h"
#include "core/checks/week_check_inputs.h"

namespace tarvolen::checks {

// The week's edited sessions with their days worked out once.
class WeekView {
 public:
  explicit WeekView(const WeekCheckInputs& inputs);

  const WeekCheckInputs& inputs() const { return inputs_; }
  const std::vector<model::PlannedSession>& sessions() const { return inputs_.sessions; }
  std::string week() const { return calendar::toIso(inputs_.weekStart); }

  // The session's day in the week (0 Monday … 6 Sunday); none outside it.
  std::optional<int> day(std::size_t i) const { return days_[i]; }
  // The day of its planned date in the week; none outside it.
  std::optional<int> plannedDay(std::size_t i) const { return plannedDays_[i]; }
  calendar::Day dateOf(int day) const { return calendar::addDays(inputs_.weekStart, day); }

  // Runs whose type is a quality kind, and long runs of 20 km or more.
  bool isKey(std::size_t i) const;
  // Km of the runs (races included).
  double runKm() const;
  bool hasRace() const;

 private:
  const WeekCheckInputs& inputs_;
  std::vector<std::optional<int>> days_;
  std::vector<std::optional<int>> plannedDays_;
};

// "Threshold (Tuesday)": the kind's display name and the weekday it lies on.
std::string sessionName(const WeekView& view, std::size_t i);

std::vector<Finding> hardAfterHardRule(const WeekView& view);
std::vector<Finding> longShareRule(const WeekView& view);
std::vector<Finding> noRestRule(const WeekView& view);
std::vector<Finding> loadBeforeKeyRule(const WeekView& view);
std::vector<Finding> acwrRule(const WeekView& view);
std::vector<Finding> editVolumeRule(const WeekView& view);
std::vector<Finding> runSpikeRule(const WeekView& view);
std::vector<Finding> qualityCapRule(const WeekView& view);
std::vector<Finding> longDurationRule(const WeekView& view);

}  // namespace tarvolen::checks
