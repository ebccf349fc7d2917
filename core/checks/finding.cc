/*
 * Turns check findings into the JSON objects callers receive and puts them in order. Each severity
 * maps to a key for JSON and a label for display, with a fallback after the switch for values
 * outside the enum. A finding's optional texts are written only when set, and its session action
 * and block patch become nested objects built by the helpers in the anonymous namespace.
 * sortFindings orders by severity, then findings without a week before dated ones, then by week
 * text.
 */
#include "core/checks/finding.h"

#include <algorithm>

#include "core/model/number_json.h"

namespace tarvolen::checks {

std::string_view severityKey(Severity severity) {
  switch (severity) {
    case Severity::Critical: return "critical";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
  }
  return "info";
}

std::string_view severityLabel(Severity severity) {
  switch (severity) {
    case Severity::Critical: return "Must fix";
    case Severity::Warning: return "Warning";
    case Severity::Info: return "Note";
  }
  return "Note";
}

namespace {

Json toJson(const SessionAction& a) {
  Json out{{"kind", a.kind == SessionAction::Kind::Move ? "move" : "swap"},
           {"sessionId", a.sessionId},
           {"toDate", a.toDate}};
  // withSessionId is written only when set, before the label.
  if (a.withSessionId) out["withSessionId"] = *a.withSessionId;
  out["label"] = a.label;
  return out;
}

Json toJson(const BlockPatch& p) {
  Json out = Json::object();
  if (p.kind) out["kind"] = *p.kind;
  if (p.startKm) out["startKm"] = model::numberJson(*p.startKm);
  if (p.peakKm) out["peakKm"] = model::numberJson(*p.peakKm);
  if (p.cutbackEvery) out["cutbackEvery"] = *p.cutbackEvery;
  if (p.cutbackFactor) out["cutbackFactor"] = *p.cutbackFactor;
  // Clearing overrides is sent as an empty overrides object, not as a flag.
  if (p.clearOverrides) out["overrides"] = Json::object();
  return out;
}

}  // namespace

Json toJson(const Finding& f) {
  Json out{{"id", f.id},
           {"rule", f.rule},
           {"severity", std::string(severityKey(f.severity))},
           {"title", f.title},
           {"detail", f.detail}};
  auto put = [&](const char* key, const std::optional<std::string>& value) {
    if (value) out[key] = *value;
  };
  put("fix", f.fix);
  put("weekStart", f.weekStart);
  put("blockId", f.blockId);
  put("raceId", f.raceId);
  put("goalId", f.goalId);
  put("sessionId", f.sessionId);
  if (f.action) out["action"] = toJson(*f.action);
  if (f.blockAction) out["blockAction"] = Json{{"label", f.blockAction->label}, {"patch", toJson(f.blockAction->patch)}};
  return out;
}

Json toJson(const std::vector<Finding>& findings) {
  Json out = Json::array();
  for (const Finding& f : findings) out.push_back(toJson(f));
  return out;
}

void sortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    // Enum order decides, so Severity's declaration order is the order shown.
    if (a.severity != b.severity) return a.severity < b.severity;
    // No week sorts first; ISO dates sort as text.
    if (a.weekStart.has_value() != b.weekStart.has_value()) return !a.weekStart.has_value();
    // Two dated findings compare by ISO text; equal keys, including two undated ones, keep their
    // input order through stable_sort.
    return a.weekStart && *a.weekStart < *b.weekStart;
  });
}

}  // namespace tarvolen::checks
