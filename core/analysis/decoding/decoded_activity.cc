/*
 * Maps NaN and infinite readings to empty and passes finite ones through.
 */
#include "core/analysis/decoding/decoded_activity.h"

#include <cmath>

namespace tarvolen::decoding {

std::optional<double> finiteOrNone(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tarvolen::decoding
