#pragma once
// Each quality's level projected from today through the planned blocks as a
// widening range (% of goal level), and how a measured level stands against it.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/training_profile/block_effects.h"

namespace tarvolen::profile {

struct ForecastPoint {
  std::string date;
  double lo = 0;
  double hi = 0;
};

struct QualityForecast {
  Quality quality = Quality::Vo2max;
  std::optional<double> start;  // today's level, %
  std::vector<ForecastPoint> points;
};

// Start levels by quality (kQualities order). A quality without a level has
// no points; endurance follows the shape at each block's last day (± 5 %),
// the others move by the block's effect. No bound falls below start − 8;
// every point is kept within 0..130.
std::vector<QualityForecast> qualityForecast(const std::array<std::optional<double>, 5>& start,
                                             std::span<const BlockEffect> effects, const std::string& today,
                                             const ShapeAt& shapeAt);

enum class Verdict { Below, Above, Inside };
std::string_view verdictKey(Verdict v);  // "below", "above", "inside"

// With two points or more and the date within their span: the level against
// lo and hi interpolated by whole weeks between the surrounding points.
std::optional<Verdict> forecastVerdict(const QualityForecast& forecast, const std::string& date, double level);

}  // namespace tarvolen::profile
