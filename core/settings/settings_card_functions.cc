/*
 * Adapters for the Settings view's cards. Each one reads JSON arguments, returns an error text for
 * a bad one, calls the settings function and shapes its result as JSON. Keyword arguments such as
 * the reference distance and the feedback kind go through small lookup functions and are checked
 * before the other fields are read. registerSettingsCardFunctions lists all six adapters under
 * their call names.
 */
#include "core/settings/settings_card_functions.h"

#include <cmath>
#include <optional>

#include "core/args/args.h"
#include "core/args/reader.h"
#include "core/json.h"
#include "core/settings/athlete_card.h"
#include "core/settings/feedback_report.h"
#include "core/settings/setting_values.h"
#include "core/shell/shell_functions.h"

namespace tarvolen::core {

namespace {

// Keeps the name only when settings::isReferenceDistance accepts it; nullopt marks it as refused.
std::optional<std::string> referenceDistance(std::string_view name) {
  if (!settings::isReferenceDistance(name)) return std::nullopt;
  return std::string(name);
}

// Only the exact lower-case names "bug" and "idea" map to a kind; any other spelling is refused.
std::optional<settings::FeedbackKind> feedbackKind(std::string_view name) {
  if (name == "bug") return settings::FeedbackKind::Bug;
  if (name == "idea") return settings::FeedbackKind::Idea;
  return std::nullopt;
}

// Each write becomes a {key, value} object, in the order the save produced them.
Json writesJson(const std::vector<shell::SettingWrite>& writes) {
  Json out = Json::array();
  for (const auto& [key, value] : writes) out.push_back(Json{{"key", key}, {"value", value}});
  return out;
}

// timeEntrySeconds {text} -> seconds, or null when the text is no time
CallResult timeEntrySecondsFn(const Json& args) {
  auto text = arg::text(args, "text");
  if (!text) return std::unexpected(text.error());
  std::optional<double> seconds = settings::timeEntrySeconds(*text);
  // A text that is not a time gives JSON null rather than an error. The caller can then tell a bad
  // field from a bad call.
  if (!seconds) return Json(nullptr);
  // The cast cuts off any fraction, so 61.9 seconds gives 61.
  return Json(static_cast<long long>(*seconds));
}

// timeEntryText {seconds} -> "h:mm:ss" or "m:ss"
CallResult timeEntryTextFn(const Json& args) {
  auto seconds = arg::number(args, "seconds");
  if (!seconds) return std::unexpected(seconds.error());
  // Negative seconds are refused here, before formatting.
  if (*seconds < 0) return std::unexpected("seconds must be a number ≥ 0");
  return Json(settings::timeEntryText(*seconds));
}

// strengthPerWeek {settings} -> 0, 1 or 2
CallResult strengthPerWeekFn(const Json& args) {
  auto values = settingsArg(args);
  if (!values) return std::unexpected(values.error());
  return Json(settings::strengthPerWeek(*values));
}

// athleteCardSave {hrMax, refDistance, refTime, factor} -> {writes, message, reload}
CallResult athleteCardSaveFn(const Json& args) {
  // The distance is checked before anything else, so an unknown distance is the error reported
  // even when other fields are also wrong.
  auto distance = arg::keyword(args, "refDistance", "reference distance", referenceDistance);
  if (!distance) return std::unexpected(distance.error());
  arg::Reader r(args);
  settings::AthleteForm form;
  form.hrMax = r.text("hrMax");
  form.refDistance = *distance;
  form.refTime = r.text("refTime");
  form.factor = r.text("factor");
  if (!r.ok()) return std::unexpected(r.error());
  settings::AthleteSave save = settings::athleteCardSave(form);
  return Json{{"writes", writesJson(save.writes)}, {"message", save.message}, {"reload", save.reload}};
}

// feedbackReport {kind, title, text, expected?, area?, version, userAgent,
// contact, address} -> {missing, subject, body, mailto, clipboard}
CallResult feedbackReportFn(const Json& args) {
  auto kind = arg::keyword(args, "kind", "feedback kind", feedbackKind);
  if (!kind) return std::unexpected(kind.error());
  arg::Reader r(args);
  settings::FeedbackInput in;
  in.kind = *kind;
  in.title = r.text("title");
  in.text = r.text("text");
  // A left-out `expected` or `area` becomes an empty text.
  in.expected = r.optionalText("expected").value_or("");
  in.area = r.optionalText("area").value_or("");
  in.version = r.text("version");
  in.userAgent = r.text("userAgent");
  in.contact = r.boolean("contact");
  in.address = r.text("address");
  if (!r.ok()) return std::unexpected(r.error());
  settings::FeedbackReport report = settings::feedbackReport(in);
  // An empty missing list is sent as null, so the caller can test for null instead of an empty
  // array.
  return Json{{"missing", report.missing.empty() ? Json(nullptr) : Json(report.missing)},
              {"subject", report.subject},
              {"body", report.body},
              {"mailto", report.mailto},
              {"clipboard", report.clipboard}};
}

// systemName {userAgent} -> text
CallResult systemNameFn(const Json& args) {
  auto userAgent = arg::text(args, "userAgent");
  if (!userAgent) return std::unexpected(userAgent.error());
  return Json(settings::systemName(*userAgent));
}

}  // namespace

void registerSettingsCardFunctions(FunctionTable& table) {
  table.add("timeEntrySeconds", timeEntrySecondsFn);
  table.add("timeEntryText", timeEntryTextFn);
  table.add("strengthPerWeek", strengthPerWeekFn);
  table.add("athleteCardSave", athleteCardSaveFn);
  table.add("feedbackReport", feedbackReportFn);
  table.add("systemName", systemNameFn);
}

}  // namespace tarvolen::core
