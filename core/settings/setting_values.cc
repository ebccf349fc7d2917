/*
 * Turns stored setting texts into numbers. numberSetting accepts a whole text that strtod reads as
 * a finite number, and strengthPerWeek builds on it with a legacy fallback.
 */
#include "core/settings/setting_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/numbers/rounding.h"

namespace tarvolen::settings {

namespace {

constexpr int kMaxStrengthPerWeek = 2;

}  // namespace

std::optional<double> numberSetting(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtod needs a terminated text; settings are short.
  std::string owned(text);
  char* end = nullptr;
  double value = std::strtod(owned.c_str(), &end);
  // An end at the start means nothing was read, and a non-NUL end means text followed the number.
  // strtod skips leading blanks, so " 5" still reads 5, and "1e999" overflows to infinity and is
  // refused.
  if (end == owned.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

int strengthPerWeek(const shell::Settings& settings) {
  if (auto it = settings.find("gym_per_week"); it != settings.end()) {
    if (auto value = numberSetting(it->second)) {
      // For example, 1.5 rounds to 2, 7 clamps to 2 and -1 clamps to 0. A non-number falls through
      // to the legacy check.
      return static_cast<int>(std::clamp(numbers::roundHalfUp(*value), 0.0, double{kMaxStrengthPerWeek}));
    }
  }
  auto legacy = settings.find("legacy_defaults_saved");
  return legacy != settings.end() && legacy->second == "1" ? kMaxStrengthPerWeek : 0;
}

}  // namespace tarvolen::settings
