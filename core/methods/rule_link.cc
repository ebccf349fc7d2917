/*
 * Turns the card that lists a finding's rule into the "Why:" link and writes that link as JSON.
 */
#include "core/methods/rule_link.h"

#include "core/json.h"
#include "core/methods/method_cards.h"

namespace tarvolen::methods {

std::optional<RuleLink> ruleLink(std::string_view rule) {
  const MethodCard* card = cardForRule(rule);
  if (card == nullptr) return std::nullopt;
  const LevelText& level = levelText(card->level);
  // For the rule "taper" the card is Taper at level A, giving "Why: Taper · Research" and A's
  // explanation.
  return RuleLink{std::string(card->id), "Why: " + std::string(card->name) + " \u00b7 " + std::string(level.label),
                  std::string(level.explanation)};
}

Json toJson(const RuleLink& link) {
  return Json{{"cardId", link.cardId}, {"text", link.text}, {"levelExplanation", link.levelExplanation}};
}

}  // namespace tarvolen::methods
