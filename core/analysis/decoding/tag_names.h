#pragma once
// Dispatch on a tag's local name: its place in a fixed list of names, letter
// case ignored, so a decoder switches on one number per tag.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/analysis/decoding/text_scan.h"

namespace tarvolen::decoding {

// The index of `name` in `names` (letter case ignored), or N when absent.
template <std::size_t N>
constexpr std::size_t nameIndex(std::string_view name, const std::array<std::string_view, N>& names) {
  if (name.empty()) return N;
  const char first = static_cast<char>(name[0] | 0x20);
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i].size() == name.size() && (names[i][0] | 0x20) == first && equalsNoCase(name, names[i])) return i;
  }
  return N;
}

}  // namespace tarvolen::decoding
