#pragma once
// Making a plan file: a slice of the sender's own plan, or a plan built from
// the library for an athlete's race.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/share/plan_file.h"

namespace tarvolen::share {

struct MadePlanFile {
  PlanFile file;
  std::string text;      // the file as written
  std::string fileName;  // the proposed name
  std::string message;   // "Saved “{title}”: {n} blocks, {m} races. Send the file to your athlete."
};

struct SliceRequest {
  std::string from;   // the sender's name
  std::string title;  // "My plan" when blank
  calendar::Day firstWeek;  // any day of the first and the last week sent
  calendar::Day lastWeek;
  calendar::Day today;      // the sender's local date
};

// Every block cut to the weeks sent (cutBlock), the races from the first
// Monday up to the Monday after the last week, the race goals of those races.
// "Nothing to send: no blocks in those weeks." when no block remains.
std::expected<MadePlanFile, std::string> planFileFromPlan(const model::ModelPlan& plan, const SliceRequest& request);

struct LibraryRequest {
  std::string from;
  std::string raceName;
  std::optional<calendar::Day> raceDate;
  model::DistanceClass distance = model::DistanceClass::Half;
  std::string targetTime;            // "1:55:00"; blank for none
  double currentKm = 30;             // the athlete's km per week now
  std::optional<double> weeks;       // typed plan length; 16 when none
  std::optional<double> peakKm;      // typed peak; the suggested one when none or 0
  calendar::Day today;
  std::uint64_t nowMs = 0;  // for new ids
  double random = 0;        // for new ids, a fraction in [0, 1)
};

// The minimum plan length for an athlete.
inline constexpr int kMinShareWeeks = 10;

// Refuses a blank race name or missing date, a race fewer than 10 weeks away
// ("The race is {n} weeks away: a plan needs at least 10.") and a target time
// that does not read; otherwise the library's blocks, the race, its goal when
// a target is given, the title "{distance} plan for {race}" and the weeks
// covered (endWeek written last).
std::expected<MadePlanFile, std::string> planFileFromLibrary(const LibraryRequest& request);

// "1:55:00" or "25:30": two or three groups of digits separated by `:`,
// every group after the first below 60; the seconds. None otherwise.
std::optional<double> parseTargetTime(std::string_view text);

}  // namespace tarvolen::share
