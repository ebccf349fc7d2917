#pragma once
// The progress file: an athlete's recent weeks planned against done, tests,
// races, goals, fitness and plan ahead, sent to a coach; its JSON form with
// keys in their fixed order, and its reading with the checks in their order.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/records/plan.h"

namespace tarvolen::share {

// Whole minutes of running per intensity; `unknown` for runs without heart rate.
struct IntensityMix {
  double easy = 0;
  double moderate = 0;
  double hard = 0;
  double unknown = 0;
};

struct ProgressWeek {
  std::string weekStart;             // Monday
  std::optional<std::string> block;  // the planned running block's name
  double plannedKm = 0;              // whole km of planned running
  double doneKm = 0;                 // one decimal
  int runs = 0;
  double longestRunKm = 0;  // one decimal
  IntensityMix mix;
  double rideKm = 0;  // whole km
};

struct ProgressTest {
  std::string date;
  double distanceM = 0;
  double durationS = 0;
  std::optional<double> lthr;
  double vdot = 0;  // one decimal
};

struct ProgressFitness {
  double vdot = 0;  // one decimal
  std::string basis;
  double fiveKS = 0;     // whole seconds
  double marathonS = 0;  // whole seconds
};

struct ProgressFile {
  std::string exportedAt;
  std::string athlete;
  std::string from;  // Monday of the first week reported
  std::string to;    // Monday of the last
  std::vector<ProgressWeek> weeks;  // oldest first
  std::vector<ProgressTest> tests;  // by date
  std::vector<records::Race> races;
  std::vector<records::Goal> goals;
  ProgressFitness fitness;
  std::vector<records::Block> ahead;
};

Json toJson(const IntensityMix& mix);    // easy, moderate, hard, unknown
Json toJson(const ProgressTest& test);    // date, distanceM, durationS, lthr, vdot
Json toJson(const ProgressFitness& fit);  // vdot, basis, fiveKS, marathonS

// kind, version, exportedAt, athlete, from, to, weeks, tests, races, goals,
// fitness, ahead.
Json toJson(const ProgressFile& file);
std::string progressFileText(const ProgressFile& file);

// Checks in order: not JSON; not a progress file; newer version (or a version
// that is not a number); incomplete (`from` or `to` missing, `weeks`, `tests`
// or `races` not a list, `fitness` missing, or a record in them that does not
// read). Missing `goals` and `ahead` read as empty lists.
std::expected<ProgressFile, std::string> readProgressFile(std::string_view text);
std::expected<ProgressFile, std::string> readProgressFileJson(const Json& value);

}  // namespace tarvolen::share
