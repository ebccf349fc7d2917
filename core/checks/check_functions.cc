// The plan and week checks behind the dispatcher: read the arguments, call the
// pure checks, write the findings.
#include "core/checks/check_functions.h"

#include "core/args/args.h"
#include "core/checks/plan_checks.h"
#include "core/checks/week_checks.h"
#include "core/args/model_args.h"
#include "core/model/number_json.h"

namespace tarvolen::core {

namespace {

// Null counts as left out, so callers may send null for any optional field.
bool given(const Json& args, std::string_view key) {
  auto it = args.find(key);
  return it != args.end() && !it->is_null();
}

// An object of ISO dates to numbers, or none when left out or null.
std::expected<std::optional<std::map<std::string, double>>, std::string> optionalDateMap(const Json& args,
                                                                                        std::string_view key) {
  if (!given(args, key)) return std::nullopt;
  // A key that is present but not a valid map is an error, not treated as absent.
  auto values = tarvolen::arg::numberMap(args, key);
  if (!values) return std::unexpected(values.error());
  return std::move(*values);
}

}  // namespace

// Fields are read in this order and the first error is returned unchanged; left-out numbers fall
// back to kKeyLongRunKm and kDefaultJumpThreshold.
std::expected<checks::PlanCheckInputs, std::string> planCheckInputsArg(const Json& args) {
  auto today = tarvolen::arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  checks::PlanCheckInputs inputs;
  inputs.today = *today;
  auto actual = optionalDateMap(args, "actualKm");
  if (!actual) return std::unexpected(actual.error());
  inputs.actualKm = std::move(*actual);
  auto longest = optionalDateMap(args, "longestRunKm");
  if (!longest) return std::unexpected(longest.error());
  inputs.longestRunKm = std::move(*longest);
  auto key = tarvolen::arg::optionalNumber(args, "keyLongRunKm");
  if (!key) return std::unexpected(key.error());
  inputs.keyLongRunKm = key->value_or(checks::kKeyLongRunKm);
  auto jump = tarvolen::arg::optionalNumber(args, "jumpThreshold");
  if (!jump) return std::unexpected(jump.error());
  inputs.jumpThreshold = jump->value_or(checks::kDefaultJumpThreshold);
  return inputs;
}

namespace {

CallResult planChecksFn(const Json& args) {
  auto plan = tarvolen::arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto inputs = planCheckInputsArg(args);
  if (!inputs) return std::unexpected(inputs.error());
  return checks::toJson(checks::planChecks(*plan, *inputs));
}

// Each finding must be an object whose severity is the text "critical", "warning" or "info"; any
// other entry fails the whole call rather than being skipped. Only the severities reach
// planChecksSubtitle, in list order.
CallResult planChecksSubtitleFn(const Json& args) {
  auto it = args.find("findings");
  if (it == args.end() || !it->is_array()) return std::unexpected("findings must be a list");
  std::vector<checks::Severity> severities;
  for (const Json& f : *it) {
    std::string key = f.is_object() && f.contains("severity") && f["severity"].is_string() ? f["severity"].get<std::string>() : "";
    if (key == "critical") severities.push_back(checks::Severity::Critical);
    else if (key == "warning") severities.push_back(checks::Severity::Warning);
    else if (key == "info") severities.push_back(checks::Severity::Info);
    else return std::unexpected("every finding needs a severity of \"critical\", \"warning\" or \"info\"");
  }
  return Json(checks::planChecksSubtitle(severities));
}

CallResult keyLongRunKmFn(const Json& args) {
  auto vdot = tarvolen::arg::number(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  // A vdot of 0 or below is refused before keyLongRunKm sees it.
  if (*vdot <= 0) return std::unexpected("vdot must be above 0");
  return model::numberJson(checks::keyLongRunKm(*vdot));
}

CallResult weekCheckLimitsFn(const Json& args) {
  auto plan = tarvolen::arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto week = tarvolen::arg::date(args, "weekStart");
  if (!week) return std::unexpected(week.error());
  // Any day is accepted and moved to the Monday on or before it, so every day of one week gives
  // the same limits.
  checks::WeekCheckLimits limits = checks::weekCheckLimits(*plan, calendar::weekStartOf(*week));
  // longRunLimitMin goes through numberJson while longShareLimit is written as a plain double.
  return Json{{"longRunLimitMin", model::numberJson(limits.longRunLimitMin)}, {"longShareLimit", limits.longShareLimit}};
}

CallResult weekChecksFn(const Json& args) {
  auto week = tarvolen::arg::date(args, "weekStart");
  if (!week) return std::unexpected(week.error());
  checks::WeekCheckInputs inputs;
  // The week is normalised to its Monday here too, so weekChecks always receives a Monday.
  inputs.weekStart = calendar::weekStartOf(*week);
  auto sessions = tarvolen::arg::recordList(args, "sessions", model::plannedSessionFromJson);
  if (!sessions) return std::unexpected(sessions.error());
  inputs.sessions = std::move(*sessions);
  auto generated = tarvolen::arg::recordList(args, "generated", model::plannedSessionFromJson);
  if (!generated) return std::unexpected(generated.error());
  inputs.generated = std::move(*generated);
  auto dailyLoad = tarvolen::arg::numberMap(args, "dailyLoad");
  if (!dailyLoad) return std::unexpected(dailyLoad.error());
  inputs.dailyLoad = std::move(*dailyLoad);
  auto races = tarvolen::arg::optionalTextList(args, "raceDates");
  if (!races) return std::unexpected(races.error());
  // Race dates are kept as a set, so duplicates collapse; a left-out list leaves the set empty.
  if (*races) inputs.raceDates.insert((*races)->begin(), (*races)->end());
  auto longest = optionalDateMap(args, "longestRunByDay");
  if (!longest) return std::unexpected(longest.error());
  inputs.longestRunByDay = std::move(*longest);
  // Each limit is overwritten only when given, otherwise the WeekCheckInputs value stays; the
  // pairs hold pointers so one loop can fill all three fields.
  for (auto [key, field] : {std::pair{"longRunLimitMin", &inputs.longRunLimitMin},
                            std::pair{"longShareLimit", &inputs.longShareLimit}, std::pair{"vdot", &inputs.vdot}}) {
    auto v = tarvolen::arg::optionalNumber(args, key);
    if (!v) return std::unexpected(v.error());
    if (*v) *field = **v;
  }
  return checks::toJson(checks::weekChecks(inputs));
}

// plan, today and weekStart are required; findingIds defaults to an empty list and ignored ids are
// gathered into a set before weekPanel runs.
CallResult weekChecksPanelFn(const Json& args) {
  auto plan = tarvolen::arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto today = tarvolen::arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  auto week = tarvolen::arg::date(args, "weekStart");
  if (!week) return std::unexpected(week.error());
  auto ids = tarvolen::arg::optionalTextList(args, "findingIds");
  if (!ids) return std::unexpected(ids.error());
  auto ignored = tarvolen::arg::optionalTextList(args, "ignored");
  if (!ignored) return std::unexpected(ignored.error());
  std::set<std::string> ignoredSet;
  if (*ignored) ignoredSet.insert((*ignored)->begin(), (*ignored)->end());
  checks::WeekPanel panel =
      checks::weekPanel(ids->value_or(std::vector<std::string>{}), ignoredSet, *plan, *today, *week);
  // Absent optional texts are written as JSON null, so every key is present in the result.
  Json out{{"active", panel.active},
           {"ignored", panel.ignored},
           {"subtitle", panel.subtitle},
           {"blockHeading", panel.blockHeading ? Json(*panel.blockHeading) : Json(nullptr)},
           {"blockFindings", checks::toJson(panel.blockFindings)},
           {"emptyText", panel.emptyText ? Json(*panel.emptyText) : Json(nullptr)}};
  return out;
}

}  // namespace

// These are the names callers dispatch by; each handler returns either a JSON result or an error
// text.
void registerCheckFunctions(FunctionTable& table) {
  table.add("planChecks", planChecksFn);
  table.add("planChecksSubtitle", planChecksSubtitleFn);
  table.add("keyLongRunKm", keyLongRunKmFn);
  table.add("weekCheckLimits", weekCheckLimitsFn);
  table.add("weekChecks", weekChecksFn);
  table.add("weekChecksPanel", weekChecksPanelFn);
}

}  // namespace tarvolen::core
