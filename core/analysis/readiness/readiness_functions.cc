/*
 * Exposes readiness computations as named functions that take JSON arguments and return a
 * CallResult. Each wrapper reads its arguments, returns the first reading error as an unexpected
 * string, calls the readiness function and converts its result to JSON. The wrappers that need
 * health days and a date share daysAndDate. registerReadinessFunctions binds the names to the
 * wrappers in a FunctionTable.
 */
#include "core/analysis/readiness/readiness_functions.h"

#include "core/analysis/readiness/health_periods.h"
#include "core/analysis/readiness/readiness_json.h"
#include "core/analysis/readiness/recovery_card.h"
#include "core/args/args.h"
#include "core/args/reader.h"
#include "core/records/health.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::readiness;

struct DaysAndDate {
  std::vector<records::HealthDay> days;
  std::string date;
};

// Reads the days list first and then the date. The date is rewritten through calendar::toIso, so
// the later dayNumber parsing sees one format.
std::expected<DaysAndDate, std::string> daysAndDate(const Json& args) {
  arg::Reader r(args);
  DaysAndDate in;
  in.days = r.recordList("days", records::healthDayFromJson);
  // Checked before the date is read, so a bad days list is the error that gets returned.
  if (!r.ok()) return std::unexpected(r.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  in.date = calendar::toIso(*date);
  return in;
}

CallResult signalStatFn(const Json& args) {
  auto in = daysAndDate(args);
  if (!in) return std::unexpected(in.error());
  // The signal name must be one that signalFromName knows; any other name is an argument error.
  auto signal = arg::keyword(args, "signal", "signal", signalFromName);
  if (!signal) return std::unexpected(signal.error());
  return toJson(signalStat(in->days, *signal, in->date));
}

CallResult healthSummaryFn(const Json& args) {
  auto in = daysAndDate(args);
  if (!in) return std::unexpected(in.error());
  std::optional<HealthSummary> s = healthSummary(in->days, in->date);
  // No summary (no day within the 61 days ending on the date) becomes JSON null rather than an
  // error.
  return s ? toJson(*s) : Json(nullptr);
}

CallResult usualBandFn(const Json& args) {
  // Series entries may be null; seriesFromJson keeps them as empty entries so indices stay
  // aligned.
  auto series = seriesFromJson(args, "values");
  if (!series) return std::unexpected(series.error());
  return toJson(usualBand(*series));
}

CallResult garminHrvBandFn(const Json& args) {
  arg::Reader r(args);
  // No date is read here, because garminHrvBand needs only the days, in order.
  auto days = r.recordList("days", records::healthDayFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return toJson(garminHrvBand(days));
}

CallResult sevenDayMeanFn(const Json& args) {
  auto series = seriesFromJson(args, "values");
  if (!series) return std::unexpected(series.error());
  return toJson(sevenDayMean(*series));
}

CallResult healthPeriodsFn(const Json& args) {
  auto in = daysAndDate(args);
  if (!in) return std::unexpected(in.error());
  auto stored = arg::optionalText(args, "stored");
  if (!stored) return std::unexpected(stored.error());
  // stored is the remembered period id and may be absent; periodChoices decides which offered
  // period is chosen.
  PeriodChoices choices = periodChoices(in->days, in->date, *stored);
  Json offered = Json::array();
  for (const HealthPeriod& p : choices.offered) offered.push_back({{"id", p.id}, {"days", p.days}});
  // Returns the offered periods as id and day-count pairs, and the chosen period by id only.
  return Json{{"offered", std::move(offered)}, {"chosen", choices.chosen.id}};
}

CallResult recoveryCardFn(const Json& args) {
  auto in = daysAndDate(args);
  if (!in) return std::unexpected(in.error());
  auto part = arg::keyword(args, "part", "card part", cardPartFromName);
  if (!part) return std::unexpected(part.error());
  // The remembered period is read from the key "period" here, whereas healthPeriods reads it from
  // "stored".
  auto stored = arg::optionalText(args, "period");
  if (!stored) return std::unexpected(stored.error());
  // recoveryCard's Json becomes the success value, which is null when the card has no summary.
  return recoveryCard({.days = in->days, .date = in->date, .part = *part, .storedPeriod = *stored});
}

}  // namespace

// These names are the keys callers dispatch on, so renaming one changes the callable interface.
void registerReadinessFunctions(FunctionTable& table) {
  table.add("signalStat", signalStatFn);
  table.add("healthSummary", healthSummaryFn);
  table.add("usualBand", usualBandFn);
  table.add("garminHrvBand", garminHrvBandFn);
  table.add("sevenDayMean", sevenDayMeanFn);
  table.add("healthPeriods", healthPeriodsFn);
  table.add("recoveryCard", recoveryCardFn);
}

}  // namespace tarvolen::core
