#pragma once
// The fitness-test form: when an entry may be saved, the record it saves, and
// the line shown under the form while typing.
#include <optional>
#include <string>

#include "core/records/fitness_test.h"

namespace tarvolen::fitness {

struct TestEntryInput {
  std::string date;  // as typed
  std::optional<double> distanceKm;  // none while the field is empty
  std::optional<double> minutes;
  std::optional<double> avgHr;
  std::string notes;
};

struct TestEntryCheck {
  bool valid = false;
  // "VDOT 52.5 → marathon 3:01:00" while valid; "Check the values (speed and
  // HR must be plausible)." when a distance was typed but the entry is
  // invalid; none otherwise.
  std::optional<std::string> hint;
  // The record to save, without its id (the caller gives it a new "t-…" id):
  // whole metres, minutes × 60, the heart rate when given, trimmed notes when
  // not empty. Only while valid.
  std::optional<records::FitnessTest> test;
};

// Valid when the date reads YYYY-MM-DD, distance and minutes are above 0,
// the speed is 1.5..7 m/s inclusive and the heart rate is empty or 80..230.
TestEntryCheck checkTestEntry(const TestEntryInput& input);

}  // namespace tarvolen::fitness
