#pragma once
// The band of usual values a health chart draws, and the 7-day means of a
// series. A series has one entry per recorded health day, oldest first.
#include <optional>
#include <span>
#include <vector>

#include "core/records/health.h"

namespace tarvolen::readiness {

struct Band {
  std::optional<double> lower;
  std::optional<double> upper;
};

using Series = std::vector<std::optional<double>>;

// For each entry, from the non-null values of the 30 entries before it: with
// at least 10, mean ± 1.5 × max(population SD, 0.5), each rounded to 0.1;
// otherwise no band.
std::vector<Band> usualBand(std::span<const std::optional<double>> series);

// Garmin's balanced range carried forward from the last day that had both
// bounds; no band before the first such day.
std::vector<Band> garminHrvBand(std::span<const records::HealthDay> days);

// The mean of the non-null values of each entry and the 6 before it, rounded
// to 0.01; null when there are none.
Series sevenDayMean(std::span<const std::optional<double>> series);

}  // namespace tarvolen::readiness
