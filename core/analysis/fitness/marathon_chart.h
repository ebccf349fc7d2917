#pragma once
// The "Predicted marathon over time" chart as data: one point per fitness
// point, the vertical range and its grid, the horizontal range and its month
// ticks, the goal line and the hover texts. The UI only scales and draws.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/fitness/goals.h"

namespace tarvolen::fitness {

struct ChartPoint {
  std::string date;
  double marathonS = 0;
  std::string timeText;  // h:mm:ss
  // Hover lines: the date (display form), "Predicted" with the time,
  // "VDOT 52.5 · {label}" and, with a goal, "4:12 faster than the goal".
  std::string dateText;
  std::string vdotText;
  std::optional<std::string> goalText;
};

struct GridLine {
  double timeS = 0;
  std::string label;  // h:mm
};

struct MonthTick {
  std::string date;  // the first of the month
  std::string label;  // "Mar 2026"
};

struct MarathonChart {
  std::vector<ChartPoint> points;
  double fastS = 0;  // top of the chart (smallest time)
  double slowS = 0;  // bottom
  std::vector<GridLine> grid;  // fastest first
  std::string firstDate;
  std::string lastDate;
  std::vector<MonthTick> months;
  std::optional<double> goalS;
  std::optional<std::string> goalLabel;  // "Goal 3:00"
  std::optional<std::string> goalDate;
  std::optional<std::string> goalDotLabel;  // the race name, else the goal label
};

// None with fewer than 2 points (the card shows its text instead). Point
// dates that are no dates are left out.
std::optional<MarathonChart> marathonChart(std::span<const FitnessPoint> points, const std::optional<GoalTarget>& goal);

}  // namespace tarvolen::fitness
