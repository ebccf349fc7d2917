#pragma once
// What the held activities give the training context and the views, made
// again after a change of the activities from what it was before: only the
// activities that changed are filled in and counted again, and only the days
// and weeks from the first change on are summed again.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/analysis/load/load_model.h"
#include "core/analysis/load/week_summary.h"
#include "core/workspace/activity_change.h"
#include "core/workspace/effort_filling.h"
#include "core/workspace/entry_text.h"

namespace tarvolen::workspace {

struct ActivityFacts {
  std::vector<load::Activity> activities;  // with efforts filled in
  std::vector<std::optional<long>> days;   // each activity's day number, in the same order
  EffortInputs efforts;                    // what the efforts were filled in with
  load::LoadRateSamples rates;             // of `activities`
  load::LoadModel model;
  std::map<std::string, double> daily;          // date -> load
  std::map<std::string, double> longestRun;     // date -> km
  std::vector<load::WeekSummary> weeklyActuals;  // ascending
  // `daily` and `longestRun` as JSON objects (date -> value), written when a
  // reply first asks for them: ten years of days are kept until the
  // activities change rather than written again for every reply.
  std::optional<std::string> dailyJson, longestRunJson, weeklyActualsJson;
  // Their entries as written so far, in order; after a change only the days
  // and weeks from the change on are written again.
  EntryText dailyEntries, longestRunEntries, weekEntries;
};

// The facts of the stored activities, their efforts filled in with `efforts`.
ActivityFacts freshFacts(const std::vector<load::Activity>& stored, const EffortInputs& efforts);

// The same from the facts of an earlier list, `splice` telling the stored
// activities from those of the earlier list (none when not known): equal to
// freshFacts of the same list.
ActivityFacts changedFacts(ActivityFacts earlier, const std::vector<load::Activity>& stored,
                           const std::optional<ActivitySplice>& splice, const EffortInputs& efforts);

}  // namespace tarvolen::workspace
