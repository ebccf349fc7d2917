#pragma once
// What accepting a plan file does to the user's plan: the range and lanes it
// replaces, the blocks shortened around it, the races and goals it replaces,
// and the one undoable change that stores it all.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/history/plan_change.h"
#include "core/model/model_plan.h"
#include "core/share/new_ids.h"
#include "core/share/plan_file.h"

namespace tarvolen::share {

// A user block cut around the range: what stays before it ends the week
// before the range, what stays after it resumes the week after.
struct ShortenedBlock {
  model::ModelBlock old;
  std::optional<calendar::Day> endsBefore;  // the range's first Monday
  std::optional<calendar::Day> resumesOn;   // the Monday after the range
};

struct AcceptedPlanFile {
  calendar::Day from;  // the range's first Monday
  calendar::Day to;    // its last Monday
  std::vector<model::ModelBlock> addedBlocks;  // the file's, with new ids
  std::vector<model::ModelRace> addedRaces;
  std::vector<records::Goal> addedGoals;
  std::vector<model::ModelBlock> removedBlocks;  // lying wholly inside the range
  std::vector<model::ModelRace> removedRaces;
  std::vector<records::Goal> removedGoals;
  std::vector<ShortenedBlock> shortened;
  // One "planPart" change labelled "accept “{title}”": before, the user's
  // blocks taken out, races and race goals replaced; after, the pieces kept
  // around the range and everything the file adds.
  history::PlanChange change;
  model::ModelPlan after;  // the plan once the change is applied
};

// In the lanes of the file's blocks and races, every user block overlapping
// the range is taken out and its parts before and after the range stay (the
// part after gets a new id when both stay); user races from the range's first
// Monday up to the Monday after it go with their race goals. The file's
// blocks, races, goals other than race goals, and race goals of the file's
// races come in with new ids (a race goal follows its race's new id). Ids of
// the user's plan are never given again.
std::expected<AcceptedPlanFile, std::string> acceptPlanFile(const model::ModelPlan& plan, const PlanFile& file,
                                                            NewIds& ids);

// "accept “{title}”".
std::string acceptLabel(const std::string& title);

}  // namespace tarvolen::share
