#pragma once
// The Athlete card of the Settings view: its time field and what "Save" writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/startup_settings.h"

namespace tarvolen::settings {

// The reference distances offered, in this order.
inline constexpr std::string_view kReferenceDistances[] = {"5K", "10K", "Half", "Marathon"};

// Whether `name` is one of the reference distances.
bool isReferenceDistance(std::string_view name);

// A typed time, blanks around it ignored: "m:ss" or "h:mm:ss", every group
// after the first below 60, as seconds ("1:28:26" -> 5306); none for anything
// else, an empty text included.
std::optional<double> timeEntrySeconds(std::string_view text);

// Seconds as the time field shows them: "h:mm:ss" from one hour, else "m:ss",
// after rounding to whole seconds (negative values show as "0:00").
std::string timeEntryText(double seconds);

// The card's fields as typed.
struct AthleteForm {
  std::string hrMax;
  std::string refDistance;  // one of kReferenceDistances
  std::string refTime;
  std::string factor;       // the calibration factor; empty = automatic
};

// What "Save" does: the settings to write, in this order, one set_setting each;
// the status text to show; and whether the shell reloads afterwards (only
// when everything was saved).
struct AthleteSave {
  std::vector<shell::SettingWrite> writes;
  std::string message;
  bool reload = false;
};

inline constexpr std::string_view kSavedText = "Saved.";
inline constexpr std::string_view kBadTimeText = "Reference time must look like 19:08 or 1:28:26, or stay empty.";
inline constexpr std::string_view kBadFactorText =
    "The VDOT calibration factor must be between 0.70 and 1.20, or empty.";

// A time that does not read writes nothing. A factor outside 0.70..1.20 (or
// not a number) is refused after the maximum heart rate and the reference
// result were written: those stay saved, as they were valid on their own.
AthleteSave athleteCardSave(const AthleteForm& form);

}  // namespace tarvolen::settings
