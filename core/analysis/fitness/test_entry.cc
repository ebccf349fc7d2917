/*
 * Checks the fitness-test form: the date's shape, a positive finite distance and minutes, a speed
 * of 1.5..7 m/s and an optional heart rate of 80..230. A valid entry gets a VDOT and marathon hint
 * and a FitnessTest record to save. An invalid entry with a typed distance gets a correction hint.
 */
#include "core/analysis/fitness/test_entry.h"

#include <cmath>

#include "core/checks/check_text.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The form of a date the picker gives; the picker itself keeps it a real day.
bool looksLikeDate(const std::string& s) {
  // Only the shape is checked, so "2026-13-45" passes.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!isDigit(s[i])) return false;
  return true;
}

std::string trimmed(const std::string& s) {
  std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool positive(const std::optional<double>& v) { return v && std::isfinite(*v) && *v > 0; }

}  // namespace

TestEntryCheck checkTestEntry(const TestEntryInput& input) {
  TestEntryCheck out;
  bool valid = looksLikeDate(input.date) && positive(input.distanceKm) && positive(input.minutes);
  double metres = valid ? *input.distanceKm * 1000 : 0;
  double seconds = valid ? *input.minutes * 60 : 0;
  if (valid) {
    double speed = metres / seconds;
    // Example: 7.5 km in 30 minutes is 7,500 ÷ 1,800 = 4.17 m/s and passes; 10 km in 10 minutes is
    // 16.7 m/s and fails.
    valid = speed >= 1.5 && speed <= 7;
  }
  // A heart rate that is given but NaN or out of range fails the entry, even when everything else
  // is valid.
  if (input.avgHr && !(std::isfinite(*input.avgHr) && *input.avgHr >= 80 && *input.avgHr <= 230)) valid = false;
  out.valid = valid;
  if (valid) {
    double vdot = model::vdotOfPerformance(metres, seconds);
    out.hint = "VDOT " + numbers::formatFixed(vdot, 1) + " \u2192 marathon " +
               checks::clockTime(model::raceTime(vdot, 42195));
    records::FitnessTest test;
    test.date = input.date;
    // The record keeps whole metres, while the VDOT in the hint uses the unrounded metres.
    test.distanceM = numbers::roundHalfUp(metres);
    test.durationS = seconds;
    test.avgHrLast20 = input.avgHr;
    if (std::string notes = trimmed(input.notes); !notes.empty()) test.notes = notes;
    out.test = test;
  } else if (input.distanceKm) {
    out.hint = "Check the values (speed and HR must be plausible).";
  }
  return out;
}

}  // namespace tarvolen::fitness
