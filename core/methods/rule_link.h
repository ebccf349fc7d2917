#pragma once
// The "Why:" line beside a finding: the method card that explains the
// finding's rule and how strong its evidence is.
#include <optional>
#include <string>
#include <string_view>

#include "core/json_fwd.h"

namespace tarvolen::methods {

struct RuleLink {
  std::string cardId;
  std::string text;              // "Why: Taper · Research"
  std::string levelExplanation;  // the card's level explained, for a tooltip
};

// The link of the card whose rules list `rule`; none when no card lists it.
std::optional<RuleLink> ruleLink(std::string_view rule);

// `{"cardId", "text", "levelExplanation"}`.
Json toJson(const RuleLink& link);

}  // namespace tarvolen::methods
