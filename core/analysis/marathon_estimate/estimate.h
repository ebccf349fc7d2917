#pragma once
// The combined marathon estimate of three models and the target pace with
// its pacing plan.
#include <optional>
#include <string>
#include <vector>

namespace tarvolen::marathon {

enum class ModelId { Volume, Speed, Endurance };

struct ModelTime {
  ModelId id;
  double s = 0;
};
std::string_view modelKey(ModelId id);    // "volume", "speed", "endurance"
std::string_view modelLabel(ModelId id);  // "From volume and pace", …

struct MarathonEstimate {
  double lo = 0;
  double hi = 0;
  double mid = 0;  // the median; the mean of two
  std::vector<ModelTime> models;  // the counted ones, in model order
};

// Only finite times above 0 count; none without any.
std::optional<MarathonEstimate> marathonEstimate(std::optional<double> volumeS, std::optional<double> speedS,
                                                 std::optional<double> enduranceS);

struct RacePace {
  double targetSPerKm = 0;
  double ceilingSPerKm = 0;
  double cautiousSPerKm = 0;
  double startSPerKm[2] = {0, 0};
  double settleSPerKm = 0;
  double halfwayS = 0;
  double finishS = 0;
  std::optional<double> goalSPerKm;
  std::optional<double> goalMarginSPerKm;  // goal pace − target
};

// `distanceM` must be above 5000 m (the plan starts with 5 easier km).
RacePace racePace(double headS, double ceilingS, double cautiousS, std::optional<double> goalS, double distanceM);

}  // namespace tarvolen::marathon
