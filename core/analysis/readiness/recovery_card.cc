/*
 * Builds the recovery card as JSON from health days and a date: tiles summarising the last week
 * and, unless only tiles are asked for, four trend charts over a chosen period. recoveryCard gets
 * the health summary first and returns null without one. tilesOf formats that summary. chartsOf
 * builds one series per signal over every day up to the date, derives a band and marks for each,
 * and renders them through chartOf. Whether the data is Garmin's switches the HRV band, the texts
 * and the credit. Each chart adds its marked days and runs to a Marks value that is reset before
 * the next chart.
 */
#include "core/analysis/readiness/recovery_card.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/analysis/readiness/health_periods.h"
#include "core/analysis/readiness/health_signals.h"
#include "core/analysis/readiness/usual_band.h"
#include "core/numbers/rounding.h"

namespace tarvolen::readiness {

namespace {

// Lower and upper ends of the sleep band drawn on every chart entry; the lower end also sets the
// under-7-h marks.
constexpr double kSleepLowH = 7;
constexpr double kSleepHighH = 9;

// Whole-number text, used for every tile value except sleep hours.
std::string whole(double x) { return numbers::formatFixed(x, 0); }
// Only counts above 1 take the plural, so both 0 and 1 stay singular, e.g. "1 day" and "2 days".
std::string plural(long n) { return n > 1 ? "s" : ""; }
Json orNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "7-day average", "7-day avg · same as your usual" or "▲ 5 bpm vs your usual (48)".
Json changeNote(const SignalStat& stat, const std::string& unit, bool riseIsGood) {
  if (!stat.delta || !stat.baseline) return {{"text", "7-day average"}, {"tone", nullptr}};
  // Rounding happens before the zero test, so a delta of 0.4 reads as the same as usual and 2.6
  // shows as 3.
  double delta = numbers::roundHalfUp(*stat.delta);
  if (delta == 0) return {{"text", "7-day avg · same as your usual"}, {"tone", nullptr}};
  bool rise = delta > 0;
  // Body Battery has no unit: its figure stands alone.
  std::string unitText = unit.empty() ? "" : " " + unit;
  return {{"text", std::string(rise ? "▲" : "▼") + " " + whole(std::fabs(delta)) + unitText + " vs your usual (" +
                       whole(*stat.baseline) + ")"},
          {"tone", rise == riseIsGood ? "good" : "warning"}};
}

Json tile(const std::string& label, const std::string& method, const std::string& value, const std::string& unit) {
  return {{"label", label}, {"method", method}, {"value", value}, {"unit", unit}};
}

// Always gives three tiles, plus a fourth only when a recent Body Battery mean exists; missing
// values show as an en dash.
Json tilesOf(const HealthSummary& s) {
  Json tiles = Json::array();
  Json resting = tile("Resting heart rate", "resting-hr", s.restingHr.recent ? whole(*s.restingHr.recent) : "–", "bpm");
  resting["note"] = changeNote(s.restingHr, "bpm", false);
  resting["badge"] = nullptr;
  tiles.push_back(std::move(resting));

  // The HRV tile shows the latest night's HRV from the summary, not a 7-day mean.
  Json hrv = tile("Overnight HRV", "hrv", s.hrv.lastNight ? whole(*s.hrv.lastNight) : "–", "ms");
  // With a status, a badge replaces the note, with a good tone only for exactly BALANCED. The
  // usual range is appended only when both bounds exist.
  if (s.hrv.status) {
    std::string text = lowerCase(*s.hrv.status);
    if (s.hrv.low && s.hrv.high) text += " · usual " + whole(*s.hrv.low) + "–" + whole(*s.hrv.high);
    hrv["note"] = nullptr;
    hrv["badge"] = {{"text", text}, {"tone", *s.hrv.status == "BALANCED" ? "good" : "warning"}};
  } else {
    hrv["note"] = {{"text", "last night"}, {"tone", nullptr}};
    hrv["badge"] = nullptr;
  }
  tiles.push_back(std::move(hrv));

  // Sleep shows one decimal and has no change note; the recent sleep score mean, when present, is
  // folded into the note text.
  Json sleep = tile("Sleep", "sleep", s.sleepH.recent ? numbers::formatFixed(*s.sleepH.recent, 1) : "–", "h");
  sleep["note"] = {{"text", s.sleepScore.recent ? "score " + whole(*s.sleepScore.recent) + " · 7-day average"
                                                : std::string("7-day average")},
                   {"tone", nullptr}};
  sleep["badge"] = nullptr;
  tiles.push_back(std::move(sleep));

  if (s.bodyBattery.recent) {
    Json battery = tile("Body Battery (morning)", "body-battery", whole(*s.bodyBattery.recent), "");
    battery["note"] = changeNote(s.bodyBattery, "", true);
    battery["badge"] = nullptr;
    tiles.push_back(std::move(battery));
  }
  return tiles;
}

// The health days up to the date, with their day numbers.
struct Recorded {
  std::vector<records::HealthDay> days;
  std::vector<long> dayNumbers;
};

// Keeps the input order and skips days without a parseable date or dated after end. days and
// dayNumbers stay index-aligned, and every series and band built from them relies on that.
Recorded recordedUpTo(std::span<const records::HealthDay> days, long end) {
  Recorded out;
  for (const records::HealthDay& d : days)
    if (std::optional<long> n = marathon::dayNumber(d.date); n && *n <= end) {
      out.days.push_back(d);
      out.dayNumbers.push_back(*n);
    }
  return out;
}

// Gives one entry per recorded day, so any index into a series also indexes r.days.
Series seriesOf(const Recorded& r, const std::function<std::optional<double>(const records::HealthDay&)>& value) {
  Series out;
  out.reserve(r.days.size());
  for (const records::HealthDay& d : r.days) out.push_back(value(d));
  return out;
}

struct Marks {
  // Number of shown entries that were marked.
  int days = 0;
  int periods = 0;  // runs of consecutive marked entries
};

// One chart: the shown entries are those after `from` with a value in `shownBy`.
struct ChartLayout {
  std::string title, method, subtitle;
  std::vector<std::pair<std::string, const Series*>> lines;  // name, values
  std::vector<std::string> shortNames;
  // An entry with no value here is not shown at all, even if another line has a value for it.
  const Series* shownBy = nullptr;
  // Must hold one Band per recorded day, since chartOf indexes it by the same position as the
  // series.
  const std::vector<Band>* band = nullptr;
  std::string bandLabel;
  // Called with the recorded index of each shown entry only.
  std::function<bool(std::size_t)> marked;
  std::string markLabel;
  std::string markStyle;  // "dots" or "segments"
  int decimals = -1;  // values shown with this many decimals, or as they are
};

// Walks the recorded days in order and skips those at or before from and those with no shownBy
// value. For each shown day it adds the non-empty line values, a band point when either bound
// exists, and the date if marked. A new period starts when a marked entry follows an unmarked
// shown one; skipped days do not break a run. E.g. marks on shown entries 1, 2 and 4 add 3 days
// and 2 periods to the caller's counters.
Json chartOf(const ChartLayout& layout, const Recorded& r, long from, Marks& marks) {
  Json lines = Json::array();
  for (std::size_t l = 0; l < layout.lines.size(); ++l)
    lines.push_back({{"name", layout.lines[l].first},
                     {"short", layout.shortNames.size() > l ? Json(layout.shortNames[l]) : Json(nullptr)},
                     {"points", Json::array()}});
  Json band = Json::array(), markedDates = Json::array();
  bool previousMarked = false;
  int shown = 0;
  for (std::size_t i = 0; i < r.days.size(); ++i) {
    if (r.dayNumbers[i] <= from || !(*layout.shownBy)[i]) continue;
    ++shown;
    const std::string& date = r.days[i].date;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
      const std::optional<double>& v = (*layout.lines[l].second)[i];
      if (!v) continue;
      // A negative decimals value leaves the value unrounded.
      double value = layout.decimals >= 0 ? numbers::roundToDecimals(*v, layout.decimals) : *v;
      lines[l]["points"].push_back({{"date", date}, {"value", value}});
    }
    const Band& b = (*layout.band)[i];
    // Days with no band (too little history) leave a gap in the band points rather than a null
    // point.
    if (b.lower || b.upper) band.push_back({{"date", date}, {"lower", orNull(b.lower)}, {"upper", orNull(b.upper)}});
    bool isMarked = layout.marked(i);
    if (isMarked) {
      markedDates.push_back(date);
      ++marks.days;
      if (!previousMarked) ++marks.periods;
    }
    previousMarked = isMarked;
  }
  return {{"title", layout.title},
          {"method", layout.method},
          {"subtitle", layout.subtitle},
          {"lines", std::move(lines)},
          {"band", {{"label", layout.bandLabel}, {"points", std::move(band)}}},
          {"marked", {{"label", layout.markLabel}, {"style", layout.markStyle}, {"dates", std::move(markedDates)}}},
          {"drawn", shown > 1},
          {"height", 170},
          {"zeroBase", false}};
}

Json chartsOf(std::span<const records::HealthDay> all, long end, const HealthPeriod& period, bool garmin) {
  Recorded r = recordedUpTo(all, end);
  // Entries after from cover the last period.days days with end included, e.g. a 30-day period
  // shows end − 29 .. end.
  long from = end - period.days;
  std::string days = std::to_string(period.days);
  // Makes a per-day reader of one signal for seriesOf.
  auto value = [](Signal s) { return [s](const records::HealthDay& d) { return valueOf(d, s); }; };
  Json charts = Json::array();
  // Both the value and the bound must exist, so a missing band never marks a day.
  auto below = [](const std::optional<double>& v, const std::optional<double>& bound) { return v && bound && *v < *bound; };

  // Resting heart rate.
  Series resting = seriesOf(r, value(Signal::RestingHr));
  // Computed over all recorded days, not just the period, so the band at the first shown day still
  // draws on earlier history.
  std::vector<Band> restingBand = usualBand(resting);
  Marks m;
  Json chart = chartOf({.title = "Resting heart rate",
                        .method = "resting-hr",
                        .subtitle = "bpm · usual range = mean ± 1.5 SD of the previous 30 days",
                        .lines = {{"Resting HR", &resting}},
                        .shortNames = {},
                        .shownBy = &resting,
                        .band = &restingBand,
                        .bandLabel = "Usual range",
                        .marked = [&](std::size_t i) { return resting[i] && restingBand[i].upper && *resting[i] > *restingBand[i].upper; },
                        .markLabel = "Above usual range",
                        .markStyle = "dots",
                        .decimals = -1},
                       r, from, m);
  // Resting heart rate marks days strictly above the band's upper bound, and the insight counts
  // those days.
  chart["insight"] = m.days ? "Above your usual range on " + std::to_string(m.days) + " day" + plural(m.days) +
                                  " in the last " + days + " days"
                            : "Within your usual range for the last " + days + " days";
  charts.push_back(std::move(chart));

  // HRV: Garmin's 7-day value where there is one.
  Series night = seriesOf(r, value(Signal::HrvNight));
  // The 7-day line uses Garmin's weekly HRV and falls back to the night value on days without one.
  Series weekly = seriesOf(r, [](const records::HealthDay& d) { return d.hrvWeekly ? d.hrvWeekly : d.hrvNight; });
  // Garmin data uses Garmin's carried-forward balanced range; otherwise the band is computed from
  // single nights.
  std::vector<Band> hrvBand = garmin ? garminHrvBand(r.days) : usualBand(night);
  std::string range = garmin ? "Garmin's balanced range" : "your usual range";
  // Reset so that this chart's counts leave out the previous chart's marks.
  m = {};
  chart = chartOf({.title = "Overnight HRV",
                   .method = "hrv",
                   .subtitle = garmin ? "ms · 7-day average (how Garmin rates HRV) with single nights in gray · range = "
                                        "Garmin's personal balanced range"
                                      : "ms · 7-day average with single nights in gray · usual range = mean ± 1.5 SD "
                                        "of the previous 30 days",
                   .lines = {{"7-day average", &weekly}, {"Night", &night}},
                   .shortNames = {"7-day", "night"},
                   .shownBy = &weekly,
                   .band = &hrvBand,
                   .bandLabel = garmin ? "Balanced range" : "Usual range",
                   .marked = [&](std::size_t i) { return below(weekly[i], hrvBand[i].lower); },
                   .markLabel = "Below range",
                   .markStyle = "segments",
                   .decimals = -1},
                  r, from, m);
  // The HRV insight reports runs of marked days as periods, as well as the day total.
  chart["insight"] = m.days ? "7-day average below " + range + " in " + std::to_string(m.periods) + " period" +
                                  plural(m.periods) + " (" + std::to_string(m.days) + " days) in the last " + days +
                                  " days"
                            : "7-day average inside " + range + " for the last " + days + " days";
  charts.push_back(std::move(chart));

  // Sleep against the 7–9 hours most athletes need.
  Series hours = seriesOf(r, value(Signal::SleepH));
  // The sleep average is computed here from the nightly hours, with sevenDayMean's rounding to
  // 0.01.
  Series hoursMean = sevenDayMean(hours);
  // The same fixed band is drawn on every entry, whatever the history.
  std::vector<Band> sleepBand(hours.size(), Band{kSleepLowH, kSleepHighH});
  m = {};
  chart = chartOf({.title = "Sleep",
                   .method = "sleep",
                   .subtitle = "hours · 7-day average with single nights in gray · band = the 7–9 h most athletes "
                               "need (rule of thumb)",
                   .lines = {{"7-day average", &hoursMean}, {"Night", &hours}},
                   .shortNames = {},
                   .shownBy = &hours,
                   .band = &sleepBand,
                   .bandLabel = "7–9 h",
                   .marked = [&](std::size_t i) { return hoursMean[i] && *hoursMean[i] < kSleepLowH; },
                   .markLabel = "Under 7 h",
                   .markStyle = "segments",
                   .decimals = 1},
                  r, from, m);
  // Marks come from the 7-day average being under 7 h, not from single short nights.
  chart["insight"] = m.days ? "7-day average under 7 h in " + std::to_string(m.periods) + " period" +
                                  plural(m.periods) + " (" + std::to_string(m.days) + " days) in the last " + days +
                                  " days"
                            : "7-day average within 7–9 h for the last " + days + " days";
  charts.push_back(std::move(chart));

  // Body Battery, its band kept within 0..100.
  Series battery = seriesOf(r, value(Signal::BodyBattery));
  // Clamped after the band is rounded, so the drawn band stays within the 0..100 scale, e.g. an
  // upper bound of 104.2 becomes 100.
  std::vector<Band> batteryBand = usualBand(battery);
  for (Band& b : batteryBand) {
    if (b.lower) b.lower = std::clamp(*b.lower, 0.0, 100.0);
    if (b.upper) b.upper = std::clamp(*b.upper, 0.0, 100.0);
  }
  m = {};
  chart = chartOf({.title = "Body Battery (morning high)",
                   .method = "body-battery",
                   .subtitle = "0–100, Garmin's energy estimate · usual range = mean ± 1.5 SD of the previous 30 days",
                   .lines = {{"Body Battery", &battery}},
                   .shortNames = {},
                   .shownBy = &battery,
                   .band = &batteryBand,
                   .bandLabel = "Usual range",
                   .marked = [&](std::size_t i) { return below(battery[i], batteryBand[i].lower); },
                   .markLabel = "Below usual range",
                   .markStyle = "dots",
                   .decimals = -1},
                  r, from, m);
  // The Body Battery insight counts marked mornings, each a day strictly below the clamped lower
  // bound.
  chart["insight"] = m.days ? "Below your usual range on " + std::to_string(m.days) + " morning" + plural(m.days) +
                                  " in the last " + days + " days"
                            : "Within your usual range for the last " + days + " mornings";
  charts.push_back(std::move(chart));
  return charts;
}

}  // namespace

std::optional<CardPart> cardPartFromName(std::string_view name) {
  if (name == "tiles") return CardPart::Tiles;
  if (name == "charts") return CardPart::Charts;
  if (name == "all") return CardPart::All;
  return std::nullopt;
}

Json recoveryCard(const RecoveryCardInput& in) {
  std::optional<HealthSummary> summary = healthSummary(in.days, in.date);
  std::optional<long> end = marathon::dayNumber(in.date);
  // Both are needed: without a summary there is no in-window data, and end anchors the chart
  // periods.
  if (!summary || !end) return nullptr;
  // Garmin mode is decided from all the days given, including any dated after the date.
  bool garmin = isGarminData(in.days);
  Json card = Json::object();
  card["title"] = in.part == CardPart::Tiles    ? "Recovery today"
                  : in.part == CardPart::Charts ? "Recovery trends"
                                                : "Recovery signals";
  card["subtitle"] = std::string(garmin ? "From your Garmin watch" : "From your watch") + " · " +
                     (in.part == CardPart::Charts ? "usual ranges from your own history"
                                                  : "7-day averages compared with your usual (days 8–60)") +
                     " · trends, not a diagnosis";
  // A tiles-only card sets periods to null and has no charts key.
  if (in.part == CardPart::Tiles) {
    card["periods"] = nullptr;
  } else {
    // periodChoices decides the chosen period from the stored id and the days, and its day count
    // sets each chart's span.
    PeriodChoices choices = periodChoices(in.days, in.date, in.storedPeriod);
    Json ids = Json::array();
    for (const HealthPeriod& p : choices.offered) ids.push_back(p.id);
    card["periods"] = {{"label", "Recovery charts period"}, {"offered", std::move(ids)}, {"chosen", choices.chosen.id}};
    card["charts"] = chartsOf(in.days, *end, choices.chosen, garmin);
  }
  // A charts-only card has no tiles or notes keys.
  if (in.part != CardPart::Charts) {
    card["tiles"] = tilesOf(*summary);
    card["notes"] = summary->notes;
  }
  // The credit object appears only for Garmin data and is null otherwise.
  card["credit"] = garmin ? Json{{"label", "Health data"},
                                 {"text", ": Garmin Connect"},
                                 {"tooltip", "Device data provided by Garmin Connect"}}
                          : Json(nullptr);
  return card;
}

}  // namespace tarvolen::readiness
