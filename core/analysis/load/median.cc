/*
 * Computes medians, sorting a copy first or relying on input already ascending.
 */
#include "core/analysis/load/median.h"

#include <algorithm>

namespace tarvolen::load {

std::optional<double> median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return medianOfSorted(values);
}

std::optional<double> medianOfSorted(std::span<const double> values) {
  if (values.empty()) return std::nullopt;
  std::size_t mid = values.size() / 2;
  if (values.size() % 2 == 1) return values[mid];
  // E.g. {1, 3, 4, 8} gives (3 + 4) / 2 = 3.5.
  return (values[mid - 1] + values[mid]) / 2;
}

}  // namespace tarvolen::load
