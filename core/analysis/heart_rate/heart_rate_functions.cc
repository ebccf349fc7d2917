/*
 * Adapts the heart-rate analyses to the dispatcher's JSON calling form. Each adapter reads its
 * arguments from one JSON object and returns the first argument fault as an unexpected string;
 * otherwise it calls the analysis and turns the result into JSON. Shared readers (textSet,
 * runInputs, rangeArg, histogramArg) hold the argument rules several calls need, so activities,
 * metrics and tests are read the same way everywhere. registerHeartRateFunctions binds each
 * adapter to its public name in the FunctionTable.
 */
#include "core/analysis/heart_rate/heart_rate_functions.h"

#include <algorithm>

#include "core/analysis/heart_rate/heart_rate_json.h"
#include "core/analysis/heart_rate/hr_guide.h"
#include "core/analysis/heart_rate/time_in_zones_card.h"
#include "core/analysis/heart_rate/zones_card.h"
#include "core/analysis/load/activity_json.h"
#include "core/args/model_args.h"
#include "core/numbers/rounding.h"
#include "core/args/reader.h"
#include "core/records/field_writer.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::heart_rate;

// A list of texts, empty when left out: "{key} must be a list of texts".
std::expected<IdSet, std::string> textSet(const Json& args, std::string_view key) {
  const Json& value = arg::valueOf(args, key);
  IdSet out;
  // A missing or null key gives an empty set, so callers need not tell "none given" from "none".
  if (value.is_null()) return out;
  if (!value.is_array()) return std::unexpected(std::string(key) + " must be a list of texts");
  // Stops at the first element that is not a string, so a partly bad list is rejected whole rather
  // than read in part.
  for (const Json& v : value) {
    if (!v.is_string()) return std::unexpected(std::string(key) + " must be a list of texts");
    out.insert(v.get<std::string>());
  }
  return out;
}

std::expected<metrics::HeartRateHistogram, std::string> histogramArg(const Json& args) {
  const Json& value = arg::valueOf(args, "hrHist");
  if (value.is_null()) return std::unexpected("missing field `hrHist`");
  // Wraps the value in a one-key object so analysedMetricsFromJson's histogram rules apply
  // unchanged: a whole-number `from` from 0 to 1000, and at most 400 bins.
  auto m = analysedMetricsFromJson(Json{{"hrHist", value}});
  if (!m) return std::unexpected(m.error());
  return *m->hrHist;
}

// The inputs most analyses share: activities, their metrics and the tests in use.
struct RunInputs {
  std::vector<load::Activity> activities;
  MetricsCache metrics;
  // Left empty when runInputs is called without tests; otherwise sorted by date.
  std::vector<ThresholdTest> tests;
};

// Activities and, when withTests is set, tests go through one Reader, so a bad record in either
// stops the call before the metrics are read. The metrics come last, through metricsCacheArg,
// which allows them to be absent.
std::expected<RunInputs, std::string> runInputs(const Json& args, bool withTests) {
  arg::Reader r(args);
  RunInputs in;
  in.activities = r.recordList("activities", load::activityFromJson);
  if (withTests) in.tests = r.recordList("tests", thresholdTestFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto metrics = metricsCacheArg(args, "metrics");
  if (!metrics) return std::unexpected(metrics.error());
  in.metrics = std::move(*metrics);
  // The stable sort orders tests by their date text, and tests on the same date keep their input
  // order; every analysis handed in->tests sees this order.
  std::stable_sort(in.tests.begin(), in.tests.end(),
                   [](const ThresholdTest& a, const ThresholdTest& b) { return a.date < b.date; });
  return in;
}

// `from` is checked first, so its error is the one reported when both ends are bad; both come back
// as ISO text through calendar::toIso.
std::expected<std::pair<std::string, std::string>, std::string> rangeArg(const Json& args) {
  auto from = arg::date(args, "from");
  if (!from) return std::unexpected(from.error());
  auto to = arg::date(args, "to");
  if (!to) return std::unexpected(to.error());
  return std::pair{calendar::toIso(*from), calendar::toIso(*to)};
}

// Pyramidal gives {"shape":"pyramidal","label":"pyramidal"}; no shape becomes JSON null.
Json shapeJson(std::optional<Shape> shape) {
  return shape ? Json{{"shape", shapeKey(*shape)}, {"label", shapeLabel(*shape)}} : Json(nullptr);
}

CallResult detectThresholdTestsFn(const Json& args) {
  auto in = runInputs(args, false);
  if (!in) return std::unexpected(in.error());
  // The two lists are read after the inputs, so an activity or metrics fault is reported before a
  // bad list.
  auto dates = textSet(args, "testDates");
  if (!dates) return std::unexpected(dates.error());
  auto excluded = textSet(args, "excluded");
  if (!excluded) return std::unexpected(excluded.error());
  Json out = Json::array();
  for (const ThresholdTest& t : detectThresholdTests(in->activities, in->metrics, *dates, *excluded))
    out.push_back(toJson(t));
  return out;
}

CallResult lthrOnFn(const Json& args) {
  arg::Reader r(args);
  std::vector<ThresholdTest> tests = r.recordList("tests", thresholdTestFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  // Sorted the same way runInputs sorts, since this call reads its tests on their own.
  std::stable_sort(tests.begin(), tests.end(),
                   [](const ThresholdTest& a, const ThresholdTest& b) { return a.date < b.date; });
  std::optional<int> lthr = lthrOn(tests, calendar::toIso(*date));
  return lthr ? Json(*lthr) : Json(nullptr);
}

CallResult measuredMaxHrFn(const Json& args) {
  auto in = runInputs(args, false);
  if (!in) return std::unexpected(in.error());
  std::optional<MeasuredMaxHr> max = measuredMaxHr(in->activities, in->metrics);
  return max ? toJson(*max) : Json(nullptr);
}

CallResult maxHrInUseFn(const Json& args) {
  arg::Reader r(args);
  // A missing hrMax setting is passed as empty text; maxHrInUse decides what that means.
  std::string setting = r.optionalText("hrMax").value_or("");
  std::optional<double> measured = r.optionalNumber("measured");
  if (!r.ok()) return std::unexpected(r.error());
  std::optional<MeasuredMaxHr> m;
  // Only the bpm of the measured maximum is known here, rounded half up (185.5 becomes 186); its
  // activity id, date and name stay empty.
  if (measured) m = MeasuredMaxHr{static_cast<int>(numbers::roundHalfUp(*measured)), "", "", ""};
  return Json(maxHrInUse(setting, m));
}

CallResult zoneTableFn(const Json& args) {
  auto lthr = arg::positive(args, "lthr");
  if (!lthr) return std::unexpected(lthr.error());
  auto max = arg::optionalNumber(args, "maxHr");
  if (!max) return std::unexpected(max.error());
  return toJson(zoneTable(*lthr, *max));
}

// Reads the histogram before lthr, splits the histogram's seconds into zones for that LTHR with
// zoneSeconds, and hands them to `fold`, which shapes the reply.
template <class Fold>
CallResult withHistogram(const Json& args, Fold fold) {
  auto hist = histogramArg(args);
  if (!hist) return std::unexpected(hist.error());
  auto lthr = arg::positive(args, "lthr");
  if (!lthr) return std::unexpected(lthr.error());
  return fold(zoneSeconds(*hist, *lthr));
}

CallResult hrGuideFn(const Json& args) {
  auto zone = arg::zone(args, "zone");
  if (!zone) return std::unexpected(zone.error());
  auto lthr = arg::positive(args, "lthr");
  if (!lthr) return std::unexpected(lthr.error());
  HrGuide g = hrGuide(*zone, *lthr);
  // lo and hi become JSON null when the guide has none: both for zones that go by pace, and lo for
  // ranges starting at Z1.
  return Json{{"lo", records::nullable(g.lo)}, {"hi", records::nullable(g.hi)}, {"text", g.text}};
}

CallResult easyDriftFn(const Json& args) {
  auto in = runInputs(args, true);
  if (!in) return std::unexpected(in.error());
  auto fast = arg::positive(args, "easyFastPace");
  if (!fast) return std::unexpected(fast.error());
  auto range = rangeArg(args);
  if (!range) return std::unexpected(range.error());
  EasyDrift d = easyDrift(in->activities, in->metrics, in->tests, *fast, {range->first, range->second});
  return Json{{"runs", d.runs}, {"seconds", d.seconds}, {"aboveSeconds", d.aboveSeconds}, {"share", d.share}};
}

CallResult periodZoneSecondsFn(const Json& args) {
  auto in = runInputs(args, true);
  if (!in) return std::unexpected(in.error());
  auto range = rangeArg(args);
  if (!range) return std::unexpected(range.error());
  PeriodZones p = periodZoneSeconds(in->activities, in->metrics, in->tests, {range->first, range->second});
  return Json{{"seconds", toJson(p.seconds)}, {"runs", p.runs}, {"missing", p.missing}};
}

CallResult intensityShapeFn(const Json& args) {
  arg::Reader r(args);
  // All three are required numbers; the Reader is checked once, after all three reads.
  double easy = r.number("easy"), moderate = r.number("moderate"), hard = r.number("hard");
  if (!r.ok()) return std::unexpected(r.error());
  return shapeJson(intensityShape(easy, moderate, hard));
}

CallResult calledForShapeFn(const Json& args) {
  // A null or missing kind is no error: it yields calledForShape(nullopt), which comes back as
  // JSON null.
  if (arg::valueOf(args, "kind").is_null()) return shapeJson(calledForShape(std::nullopt));
  auto kind = arg::blockKind(args, "kind");
  if (!kind) return std::unexpected(kind.error());
  return shapeJson(calledForShape(*kind));
}

CallResult excludedTestsFn(const Json& args) {
  arg::Reader r(args);
  std::string setting = r.optionalText("setting").value_or("");
  if (!r.ok()) return std::unexpected(r.error());
  Json out = Json::array();
  // Each id that readExcludedTests finds in the setting text becomes one string of the array; an
  // absent setting is read as empty text.
  for (const std::string& id : readExcludedTests(setting)) out.push_back(id);
  return out;
}

CallResult excludedTestsSettingFn(const Json& args) {
  arg::Reader r(args);
  std::string setting = r.optionalText("setting").value_or("");
  std::string id = r.text("activityId");
  bool leaveOut = r.boolean("leaveOut");
  if (!r.ok()) return std::unexpected(r.error());
  return Json(excludedTestsSetting(setting, id, leaveOut));
}

CallResult heartRateZonesCardFn(const Json& args) {
  auto in = runInputs(args, false);
  if (!in) return std::unexpected(in.error());
  arg::Reader r(args);
  std::vector<records::Race> races = r.recordList("races", records::raceFromJson);
  std::string excludedSetting = r.optionalText("excludedSetting").value_or("");
  std::string hrMax = r.optionalText("hrMax").value_or("");
  double pending = r.optionalNumber("pending").value_or(0);
  if (!r.ok()) return std::unexpected(r.error());
  auto dates = textSet(args, "testDates");
  if (!dates) return std::unexpected(dates.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  // Detection here gets an empty excluded set, and the excluded ids go to the card separately, so
  // the card still receives the tests that are left out.
  std::vector<ThresholdTest> detected = detectThresholdTests(in->activities, in->metrics, *dates, {});
  // card holds a pointer to in->metrics, so `in` must outlive the zonesCard call below;
  // activityMetrics is left empty.
  ZonesCardInput card{.activities = in->activities,
                      .metrics = &in->metrics,
                      .activityMetrics = {},
                      .detected = detected,
                      .excluded = readExcludedTests(excludedSetting),
                      .measuredMax = measuredMaxHr(in->activities, in->metrics),
                      .hrMaxSetting = hrMax,
                      .pending = static_cast<int>(std::max(0.0, pending)),
                      .easyFastPace = paces->of(model::Zone::E).fast,
                      .today = calendar::toIso(*today),
                      .races = races};
  return zonesCard(card);
}

CallResult timeInZonesCardFn(const Json& args) {
  auto in = runInputs(args, true);
  if (!in) return std::unexpected(in.error());
  arg::Reader r(args);
  std::optional<double> measured = r.optionalNumber("measuredMax");
  std::string blockName = r.optionalText("blockName").value_or("");
  if (!r.ok()) return std::unexpected(r.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  auto weeks = arg::whole(args, "weeks");
  if (!weeks) return std::unexpected(weeks.error());
  // The week count must lie in 1..520; 0 or 521 fails with this message before any card work.
  if (*weeks < 1 || *weeks > 520) return std::unexpected("weeks must be a whole number from 1 to 520");
  std::optional<model::BlockKind> kind;
  // blockKind is optional: null or missing leaves kind empty, but a value that is present must
  // parse.
  if (!arg::valueOf(args, "blockKind").is_null()) {
    auto k = arg::blockKind(args, "blockKind");
    if (!k) return std::unexpected(k.error());
    kind = *k;
  }
  TimeInZonesInput card{.activities = in->activities,
                        .metrics = &in->metrics,
                        .tests = in->tests,
                        .measuredMax = measured ? std::optional<int>(numbers::roundHalfUp(*measured)) : std::nullopt,
                        .today = calendar::toIso(*today),
                        .weeks = static_cast<int>(*weeks),
                        .blockKind = kind,
                        .blockName = blockName};
  return timeInZonesCard(card);
}

}  // namespace

void registerHeartRateFunctions(FunctionTable& table) {
  table.add("detectThresholdTests", detectThresholdTestsFn);
  table.add("lthrOn", lthrOnFn);
  table.add("measuredMaxHr", measuredMaxHrFn);
  table.add("maxHrInUse", maxHrInUseFn);
  table.add("zoneTable", zoneTableFn);
  // zoneSeconds and bandSeconds are bound as lambdas because both go through withHistogram and
  // differ only in the fold.
  table.add("zoneSeconds", [](const Json& args) {
    return withHistogram(args, [](const ZoneSeconds& z) -> CallResult { return toJson(z); });
  });
  table.add("bandSeconds", [](const Json& args) {
    return withHistogram(args, [](const ZoneSeconds& z) -> CallResult { return bandsJson(bandSeconds(z)); });
  });
  table.add("hrGuide", hrGuideFn);
  table.add("easyDrift", easyDriftFn);
  table.add("periodZoneSeconds", periodZoneSecondsFn);
  table.add("intensityShape", intensityShapeFn);
  table.add("calledForShape", calledForShapeFn);
  table.add("excludedTests", excludedTestsFn);
  table.add("excludedTestsSetting", excludedTestsSettingFn);
  table.add("heartRateZonesCard", heartRateZonesCardFn);
  table.add("timeInZonesCard", timeInZonesCardFn);
}

}  // namespace tarvolen::core
