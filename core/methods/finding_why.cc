/*
 * Adds the "why" link to a finding's JSON by looking up its rule with ruleLink; findingsWithWhy
 * does this for each finding in order.
 */
#include "core/methods/finding_why.h"

#include "core/json.h"
#include "core/methods/rule_link.h"

namespace tarvolen::methods {

Json findingWithWhy(const checks::Finding& finding) {
  Json out = checks::toJson(finding);
  // A rule that no card lists leaves the finding without a why key.
  if (std::optional<RuleLink> link = ruleLink(finding.rule)) out["why"] = toJson(*link);
  return out;
}

Json findingsWithWhy(const std::vector<checks::Finding>& findings) {
  Json out = Json::array();
  for (const checks::Finding& f : findings) out.push_back(findingWithWhy(f));
  return out;
}

}  // namespace tarvolen::methods
