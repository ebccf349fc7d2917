#pragma once
// How amounts read in session titles and step texts.
#include <string>

#include "core/model/workout.h"

namespace tarvolen::model {

// Km in a title: rounded to the nearest 0.5 ("10", "10.5").
std::string titleKm(double km);

// A time: whole minutes "5′"; over a minute otherwise "1′30″"; up to a minute "45″".
std::string timeText(long seconds);

// A work amount in a title: from 1,000 m the km to one decimal, a zero decimal
// dropped ("1 km", "1.2 km"); below that metres ("400 m"); or a time.
std::string workAmountText(const StepAmount& amount);

// A step amount in the editor: km unrounded from 1,000 m ("1.234 km"), metres
// below, or a time.
std::string exactAmountText(const StepAmount& amount);

}  // namespace tarvolen::model
