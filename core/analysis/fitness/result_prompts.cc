/*
 * Finds run-lane races with a distance and no result yet, dated from 30 days ago up to today, and
 * makes a prompt for each. It also reads a typed finish time into seconds, adding a VDOT preview
 * when the race distance is known and positive.
 */
#include "core/analysis/fitness/result_prompts.h"

#include "core/analysis/fitness/time_text.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {
constexpr int kPromptDays = 30;
}

std::vector<ResultPrompt> resultPrompts(std::span<const records::Race> races, calendar::Day today) {
  std::vector<ResultPrompt> prompts;
  for (const records::Race& r : races) {
    // Any race that already holds a result time, even a zero one, is skipped.
    if (r.lane != "run" || !r.distanceM || !(*r.distanceM > 0) || r.resultTimeS) continue;
    std::optional<calendar::Day> day = calendar::parseStoredDate(r.date);
    if (!day) continue;
    int ago = calendar::daysBetween(*day, today);
    // Here 0 is today and 30 is still prompted, while 31 days ago or any future date is not.
    if (ago < 0 || ago > kPromptDays) continue;
    prompts.push_back({r.id, r.name, r.date, "How did " + r.name + " go?", r.name + " finish time"});
  }
  return prompts;
}

ResultEntry readResultEntry(const std::string& text, std::optional<double> distanceM) {
  ResultEntry entry;
  // A finish in no time at all is no result: saving it would store a race the
  // fitness points then pass over.
  std::optional<double> time = parseTimeEntry(text);
  // "0:00" parses but is dropped, leaving both timeS and vdotText empty.
  if (time && *time > 0) entry.timeS = time;
  if (entry.timeS && distanceM && *distanceM > 0)
    entry.vdotText = "VDOT " + numbers::formatFixed(model::vdotOfPerformance(*distanceM, *entry.timeS), 1);
  return entry;
}

}  // namespace tarvolen::fitness
