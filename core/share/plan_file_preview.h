#pragma once
// The preview of an opened plan file: what accepting it adds, removes and
// shortens, the findings of the plan checks now and after, and the findings
// new at the hand-over into the file's weeks and out of them.
#include <expected>
#include <string>
#include <vector>

#include "core/checks/finding.h"
#include "core/checks/plan_check_inputs.h"
#include "core/share/plan_file_accept.h"

namespace tarvolen::share {

struct FindingCounts {
  int mustFix = 0;
  int warnings = 0;
};

struct PlanFilePreview {
  std::string title;
  std::string from;        // the sender, may be empty
  std::string exportedAt;  // as written in the file
  // "Accepting replaces your plan from the week of {from} to the week of
  // {to}. Everything before and after stays."
  std::string rangeText;
  std::vector<std::string> adds;      // "{block} · {n} weeks from {date}", "{race} · {date}", "{goal label}"
  std::vector<std::string> removes;   // the same forms
  std::vector<std::string> shortens;  // "{block} ends before {date}", "… resumes on {date}", or both
  FindingCounts now;
  FindingCounts after;
  // New findings (by title) of the hand-over rules near the range's start or
  // end, or about a race of the file; "Note", "Warning" or "Must fix" and title.
  std::vector<checks::Finding> handover;
  std::vector<std::string> handoverLines;
  std::vector<std::string> otherLines;  // other new findings that are not notes
  std::string acceptedMessage;          // shown once accepted
  AcceptedPlanFile accepted;
};

// Rules whose findings tell how the file's weeks join the plan around them.
bool isHandoverRule(std::string_view rule);

// The preview of accepting `file` into `plan`; the checks run with `inputs`.
std::expected<PlanFilePreview, std::string> previewPlanFile(const model::ModelPlan& plan, const PlanFile& file,
                                                            NewIds& ids, const checks::PlanCheckInputs& inputs);

// The preview of `accepted`, what accepting `file` into `plan` does. The plan
// now is checked with `nowInputs`, the plan after with `afterInputs`: inputs
// read from planned weeks differ where the file replaces them.
PlanFilePreview previewAccepted(const model::ModelPlan& plan, const PlanFile& file, AcceptedPlanFile accepted,
                                const checks::PlanCheckInputs& nowInputs,
                                const checks::PlanCheckInputs& afterInputs);

}  // namespace tarvolen::share
