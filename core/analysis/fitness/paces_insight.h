#pragma once
// The head of the training-paces card: the warning while paces come from the
// starting estimate, and the line naming the result behind the paces.
#include <optional>
#include <string>

#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/fitness/reference_result.h"

namespace tarvolen::fitness {

struct PacesInsight {
  std::optional<std::string> warning;  // only while the starting estimate is current
  std::string insight;  // "Paces from VDOT 52.5, your 30′ test: 7.67 km on 1 Mar 2026"
};

PacesInsight pacesInsight(const ReferenceResult& reference, const CurrentFitness& current);

}  // namespace tarvolen::fitness
