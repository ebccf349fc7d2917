// The methods catalogue behind the dispatcher: its index, and the link from a
// finding's rule to the card that explains it.
#include "core/methods/method_functions.h"

#include "core/args/args.h"
#include "core/methods/method_index.h"
#include "core/methods/rule_link.h"

namespace tarvolen::core {

namespace {

// methodCards {} -> {areas, levels, cards}
CallResult methodCardsFn(const Json&) { return methods::methodIndexJson(); }

// methodRuleLink {rule} -> {cardId, text, levelExplanation} | null
CallResult methodRuleLinkFn(const Json& args) {
  auto rule = arg::text(args, "rule");
  if (!rule) return std::unexpected(rule.error());
  std::optional<methods::RuleLink> link = methods::ruleLink(*rule);
  return link ? methods::toJson(*link) : Json(nullptr);
}

}  // namespace

void registerMethodFunctions(FunctionTable& table) {
  table.add("methodCards", methodCardsFn);
  table.add("methodRuleLink", methodRuleLinkFn);
}

}  // namespace tarvolen::core
