#pragma once
// The plan file: a slice of a plan (blocks, races, goals) sent from a coach to
// an athlete, its JSON form with keys in their fixed order, and its reading
// with the checks in their fixed order, each failure a message for the user.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/model/model_plan.h"

namespace tarvolen::share {

inline constexpr std::string_view kPlanKind = "tarvolen-plan";
inline constexpr std::string_view kProgressKind = "tarvolen-progress";
inline constexpr int kShareVersion = 1;

// The message for text that is not JSON, shared by both kinds of file.
inline constexpr std::string_view kNotJson = "This isn't a Tarvolen file (not JSON).";

struct PlanFile {
  std::string exportedAt;  // the sender's local date
  std::string from;        // the sender's name; left out of the file when empty
  std::string title;
  std::string startWeek;               // first Monday covered
  std::optional<std::string> endWeek;  // last Monday covered
  std::vector<model::ModelBlock> blocks;
  std::vector<model::ModelRace> races;
  std::vector<records::Goal> goals;
  // Files made from the library carry `endWeek` after `goals`.
  bool endWeekLast = false;
};

// kind, version, exportedAt, from (when not empty), title, startWeek, endWeek,
// blocks, races, goals (endWeek last when endWeekLast).
Json toJson(const PlanFile& file);
std::string planFileText(const PlanFile& file);

// Checks in order, the first failure answered: not JSON; not a plan file;
// newer version (or a version that is not a number); incomplete (`startWeek`
// missing or not a date, `blocks`, `races` or `goals` not a list); an invalid
// block (no `id`, `startWeek`, `lane` or `kind`, `weeks` not above 0, or a
// block that is no block record or does not start on a Monday); an invalid
// race (no `id`, `date` or `name`, or no race record); an invalid goal.
std::expected<PlanFile, std::string> readPlanFile(std::string_view text);
std::expected<PlanFile, std::string> readPlanFileJson(const Json& value);

// The last Monday the file covers: its `endWeek`, else the latest of the
// blocks' last weeks, the races' Mondays and `startWeek`.
calendar::Day planFileEnd(const PlanFile& file, calendar::Day startMonday);

}  // namespace tarvolen::share
