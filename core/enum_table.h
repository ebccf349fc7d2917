#pragma once
// Compile-time checks for tables indexed by an enum: one row per value, in the
// enum's order. A value added to the enum without its row fails the build
// instead of reading past the table.
#include <cstddef>
#include <iterator>

namespace tarvolen {

// The number of values of an enum whose last value is `last` (values from 0).
template <class Enum>
constexpr std::size_t enumCount(Enum last) {
  return static_cast<std::size_t>(last) + 1;
}

// True when row i of `rows` names value i through `field`.
template <class Rows, class Field>
constexpr bool inEnumOrder(const Rows& rows, Field field) {
  std::size_t i = 0;
  for (const auto& row : rows)
    if (static_cast<std::size_t>(row.*field) != i++) return false;
  return true;
}

}  // namespace tarvolen
