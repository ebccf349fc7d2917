#pragma once
// Reading the number-valued settings. Every setting is stored as a text; these
// readers say how a stored text counts.
#include <optional>
#include <string_view>

#include "core/shell/startup_settings.h"

namespace tarvolen::settings {

// A setting text that is a finite decimal number as a whole ("1.4", "190",
// "-2"); none for an empty text, trailing letters or blanks, "inf" or "nan".
std::optional<double> numberSetting(std::string_view text);

// The strength sessions per week, 0 to 2: `gym_per_week` rounded (half up) and
// clamped when it is a number; otherwise 2 for a data folder whose legacy
// defaults were saved (`legacy_defaults_saved` "1"), else 0.
int strengthPerWeek(const shell::Settings& settings);

}  // namespace tarvolen::settings
