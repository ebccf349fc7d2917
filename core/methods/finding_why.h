#pragma once
// Findings as the views receive them: the finding's own keys followed by
// `why`, the link to the method card behind its rule.
#include <vector>

#include "core/checks/finding.h"
#include "core/json_fwd.h"

namespace tarvolen::methods {

// `checks::toJson(finding)` plus `"why": {"cardId", "text", "levelExplanation"}`
// when a card lists the finding's rule (left out otherwise).
Json findingWithWhy(const checks::Finding& finding);
Json findingsWithWhy(const std::vector<checks::Finding>& findings);

}  // namespace tarvolen::methods
