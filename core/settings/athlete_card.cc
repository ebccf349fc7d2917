/*
 * Checks the Athlete card's fields and turns them into the settings writes that Save performs. The
 * reference time is checked first and refused before anything is queued. The heart rate and the
 * reference result are queued next, and the factor is checked last, so a bad factor still leaves
 * those three writes in the result.
 */
#include "core/settings/athlete_card.h"

#include <algorithm>

#include "core/analysis/decoding/text_scan.h"
#include "core/analysis/fitness/time_text.h"
#include "core/checks/check_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/setting_values.h"

namespace tarvolen::settings {

namespace {

constexpr double kMinFactor = 0.7;
constexpr double kMaxFactor = 1.2;

std::string trimmed(std::string_view text) { return std::string(decoding::trimBlanks(text)); }

std::string secondsText(double seconds) {
  return std::to_string(static_cast<long long>(numbers::roundHalfUp(seconds)));
}

}  // namespace

bool isReferenceDistance(std::string_view name) {
  return std::ranges::find(kReferenceDistances, name) != std::end(kReferenceDistances);
}

std::optional<double> timeEntrySeconds(std::string_view text) {
  return fitness::parseTimeEntry(decoding::trimBlanks(text));
}

std::string timeEntryText(double seconds) { return checks::clockTime(seconds); }

AthleteSave athleteCardSave(const AthleteForm& form) {
  AthleteSave save;
  std::string time = trimmed(form.refTime);
  // An empty time gives no seconds but is allowed, and it writes an empty ref_time_s. Only text
  // that is present but does not read is refused.
  std::optional<double> seconds = timeEntrySeconds(time);
  if (!time.empty() && !seconds) {
    save.message = kBadTimeText;
    return save;
  }
  save.writes.emplace_back("hr_max", trimmed(form.hrMax));
  save.writes.emplace_back("ref_distance", form.refDistance);
  // Seconds are rounded half up to whole seconds before writing, so 1146.5 is stored as "1147".
  save.writes.emplace_back("ref_time_s", seconds ? secondsText(*seconds) : std::string());
  std::string factor = trimmed(form.factor);
  if (!factor.empty()) {
    // The bounds are inclusive: 0.7 and 1.2 pass, 1.21 is refused. An empty factor skips the check
    // and is written empty.
    std::optional<double> value = numberSetting(factor);
    if (!value || *value < kMinFactor || *value > kMaxFactor) {
      save.message = kBadFactorText;
      return save;
    }
  }
  save.writes.emplace_back("shape_factor", factor);
  save.message = kSavedText;
  save.reload = true;
  return save;
}

}  // namespace tarvolen::settings
