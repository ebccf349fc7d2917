#pragma once
// How evenly a run was paced: speeds per minute, steadiness, heart-rate
// decoupling and the fade of the last third.
#include <optional>
#include <vector>

#include "core/analysis/metrics/run_series.h"

namespace tarvolen::metrics {

// The speed of each whole minute of the series' clock (marks at 60, 120, …
// up to the last point), kept when above 1 m/s.
std::vector<double> minuteSpeeds(Series s);

// At least 20 minute speeds whose coefficient of variation is below 0.15.
bool isSteady(const std::vector<double>& speeds);

// Efficiency (speed ÷ heart rate) lost from the first to the second half of
// the points from the tenth minute on with a heart rate above 60, in %, one
// decimal; needs more than 600 such points. The caller checks steadiness and
// duration.
std::optional<double> decouplingPct(Series s);

// Speed of the last third over the first two thirds − 1, in %, one decimal
// (negative when the run slowed). The caller checks the distance.
std::optional<double> fadePct(Series s);

}  // namespace tarvolen::metrics
