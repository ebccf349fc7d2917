/*
 * Turns a preview into its JSON reply: text lists become string arrays, counts become small
 * objects, each hand-over finding is reduced to severity key, label and title, the accepted range
 * becomes ISO dates, and the accepted change is written in its history form.
 */
#include "core/share/plan_file_preview_json.h"

#include "core/model/history/plan_change.h"

namespace tarvolen::share {

namespace {

Json textList(const std::vector<std::string>& lines) {
  Json out = Json::array();
  for (const std::string& l : lines) out.push_back(l);
  return out;
}

// The rule, week and race of a finding are not sent.
Json findingLineJson(const checks::Finding& f) {
  return Json{{"severity", checks::severityKey(f.severity)}, {"label", checks::severityLabel(f.severity)},
              {"title", f.title}};
}

Json countsJson(const FindingCounts& c) { return Json{{"mustFix", c.mustFix}, {"warnings", c.warnings}}; }

}  // namespace

Json previewJson(const PlanFilePreview& p) {
  Json handover = Json::array();
  for (const checks::Finding& f : p.handover) handover.push_back(findingLineJson(f));
  return Json{{"title", p.title},
              {"from", p.from},
              {"exportedAt", p.exportedAt},
              {"firstWeek", calendar::toIso(p.accepted.from)},
              {"lastWeek", calendar::toIso(p.accepted.to)},
              {"rangeText", p.rangeText},
              {"adds", textList(p.adds)},
              {"removes", textList(p.removes)},
              {"shortens", textList(p.shortens)},
              {"now", countsJson(p.now)},
              {"after", countsJson(p.after)},
              {"handover", std::move(handover)},
              {"handoverLines", textList(p.handoverLines)},
              {"otherLines", textList(p.otherLines)},
              {"acceptedMessage", p.acceptedMessage},
              {"change", history::toJson(p.accepted.change)}};
}

}  // namespace tarvolen::share
