/*
 * Builds the heart-rate zones card as JSON from the detected threshold tests, leaving out the ones
 * the user excluded. With no used test it returns an empty state, showing either a read-progress
 * counter or a prompt to run a test. Otherwise it takes the last used test's LTHR and builds the
 * zone table from it and the measured maximum. It then adds an insight that compares the watch's
 * default zone 4 with the personal zones, along with the subtitle, the table rows, the setup steps
 * and the easy-drift banner. The measured-max line and the test list with race context are added
 * in both states.
 */
#include "core/analysis/heart_rate/zones_card.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/heart_rate/hr_zones.h"
#include "core/analysis/heart_rate/zone_time.h"
#include "core/calendar/dates.h"
#include "core/numbers/rounding.h"

namespace tarvolen::heart_rate {

namespace {

// Share of easy-run time at Z3 or above beyond which the drift banner becomes a warning; exactly
// 25 % still only informs.
constexpr double kDriftWarnShare = 0.25;

// A bpm figure as shown: whole, rounded after cleaning binary noise.
int wholeBpm(double x) { return static_cast<int>(numbers::roundHalfUp(numbers::roundToDecimals(x, 6))); }
std::string bpm(double x) { return std::to_string(wholeBpm(x)); }

// Shows a stored date in display form; a string that does not parse is shown as it stands.
std::string displayDate(const std::string& iso) {
  std::optional<calendar::Day> day = calendar::parseStoredDate(iso);
  return day ? calendar::formatDate(*day) : iso;
}

// The ISO date `days` before `today`; when `today` does not parse it is returned unchanged, so a
// range built from it shrinks to that one day.
std::string isoDaysBefore(const std::string& today, int days) {
  std::optional<calendar::Day> day = calendar::parseDate(today);
  return day ? calendar::toIso(calendar::addDays(*day, -days)) : today;
}

// One JSON row per zone in the table's order, with its band given both as a label and as a key.
Json zoneRows(const std::array<ZoneRow, kZoneCount>& table) {
  Json rows = Json::array();
  for (const ZoneRow& row : table)
    rows.push_back(Json{{"zone", zoneId(row.zone)},
                        {"label", zoneLabel(row.zone)},
                        {"bpm", zoneBpmText(row, table)},
                        {"band", bandLabel(zoneBand(row.zone))},
                        {"bandKey", bandKey(zoneBand(row.zone))}});
  return rows;
}

// "Z3 to Z5a", or the one zone, of the personal zones that overlap a..b.
std::string overlapping(const std::array<ZoneRow, kZoneCount>& table, int a, int b) {
  std::vector<std::string_view> hit;
  // A zone overlaps a..b when it starts at or below b and either has no upper end or ends at or
  // above a; hits keep table order, so front and back are the lowest and highest overlapping
  // zones.
  for (const ZoneRow& row : table)
    if (row.lo <= b && (!row.hi || *row.hi >= a)) hit.push_back(zoneId(row.zone));
  // No overlapping zone gives an empty string.
  if (hit.empty()) return "";
  if (hit.size() == 1) return std::string(hit.front());
  return std::string(hit.front()) + " to " + std::string(hit.back());
}

Json garminConnect(int lthr) {
  Json rows = Json::array();
  // Zone starts as percentages of LTHR for zones 2 to 5; with an LTHR of 170, 85 % is 144.5 and is
  // shown as 145, and 100 % as 170.
  constexpr std::array<int, 4> kStartPct = {85, 90, 95, 100};
  for (std::size_t i = 0; i < kStartPct.size(); ++i)
    rows.push_back(Json{{"zone", "Zone " + std::to_string(i + 2)},
                        {"startsAt", std::to_string(kStartPct[i]) + " %"},
                        {"bpm", wholeBpm(kStartPct[i] / 100.0 * lthr)}});
  return Json{{"title", "In Garmin Connect"},
              {"intro", Json::array({plainText("Open your running heart-rate zones, choose zones based on "),
                                     boldText("lactate threshold (%LTHR)"), plainText(", set the threshold to "),
                                     boldText(std::to_string(lthr) + " bpm"),
                                     plainText(" and the zones to start at:")})},
              {"columns", Json::array({"Garmin zone", "Starts at", "bpm"})},
              {"rows", std::move(rows)},
              {"note", "Garmin has five zones: Friel's Z5a\u2013Z5c are its zone 5."}};
}

Json maxHrLine(const MeasuredMaxHr& measured, double maxInUse) {
  std::string rest = ": " + std::to_string(measured.bpm) + " bpm (" + displayDate(measured.date) + ", " + measured.name + ")";
  // The setting counts as different only after rounding, so a maximum in use of 189.6 against a
  // measured 190 shows no note and no button.
  bool differs = wholeBpm(maxInUse) != measured.bpm;
  if (differs) rest += " \u00b7 settings say " + bpm(maxInUse) + ".";
  // Stays null when the numbers agree, so the `button` key is always present.
  Json button(nullptr);
  // The button stores the measured value, as text, in the `hr_max` setting.
  if (differs)
    button = Json{{"label", "Use " + std::to_string(measured.bpm)},
                  {"tooltip", "Saves it in Settings; the effective VDOT (Shape) uses it too"},
                  {"setting", "hr_max"},
                  {"value", std::to_string(measured.bpm)}};
  return Json{{"text", Json::array({methodLink("Max HR measured", "max-hr"), plainText(std::move(rest))})},
              {"button", std::move(button)}};
}

Json driftBanner(const EasyDrift& four, const EasyDrift& twelve, int z3Start) {
  // No easy run in the last four weeks means no banner at all, even when the twelve-week window
  // has some.
  if (four.runs == 0) return nullptr;
  bool warn = four.share > kDriftWarnShare;
  std::string pct = percentText(four.share);
  std::string tail = " of their time at " + std::to_string(z3Start) + " bpm or more (Z3+), over " +
                     std::to_string(four.runs) + " runs at easy pace";
  // Both windows end today and the longer one contains the shorter, so equal run counts mean the
  // same runs; the twelve-week share is added only when it covers more.
  if (twelve.runs > four.runs) tail += " \u00b7 last 12 weeks: " + percentText(twelve.share);
  tail += ".";
  if (warn)
    tail += " Keep easy days under " + std::to_string(z3Start) +
            " bpm, even if it means slowing down: that's where the easy share of your plan comes from.";
  return Json{{"tone", warn ? "warning" : "info"},
              {"text", Json::array({methodLink("Easy runs", "easy-drift", Json{{"runs", four.runs}, {"share", pct}}),
                                    plainText(", last 4 weeks: "), boldText(pct), plainText(std::move(tail))})}};
}

// "{race} averaged {hr} bpm ({pct} % of LTHR then)" for running races with a
// result and a run on their day with an average heart rate.
std::optional<std::string> racesForContext(const ZonesCardInput& in, std::span<const ThresholdTest> used) {
  // The first running activity with a heart rate on each race day, found in
  // one pass over the activities.
  std::map<std::string_view, const load::Activity*> runOn;
  // Seeds one key per running race day that has a result; the keys view the races' own date
  // strings.
  for (const records::Race& race : in.races)
    if (race.lane == "run" && race.resultTimeS) runOn.emplace(race.date, nullptr);
  if (runOn.empty()) return std::nullopt;
  for (const load::Activity& a : in.activities) {
    if (a.sport != load::SportGroup::Run || !a.avgHr) continue;
    // An activity's day is the first 10 characters of its local start; only the days seeded above
    // can match.
    auto it = runOn.find(std::string_view(a.startLocal).substr(0, 10));
    // Only the first matching run in activity order is kept for a day, so two races on one day
    // share that run.
    if (it != runOn.end() && !it->second) it->second = &a;
  }
  std::vector<std::string> parts;
  for (const records::Race& race : in.races) {
    if (race.lane != "run" || !race.resultTimeS) continue;
    // The key already exists from the seeding pass, so this lookup inserts nothing.
    const load::Activity* run = runOn[race.date];
    // Takes the LTHR in force at the race date from the used tests; a race without a run or an
    // LTHR is left out.
    std::optional<int> lthr = lthrOn(used, race.date);
    if (!run || !lthr) continue;
    // The ratio goes to percentText, e.g. an average of 165 against an LTHR of 172 gives 165 ÷ 172
    // ≈ 0.96.
    parts.push_back(race.name + " averaged " + bpm(*run->avgHr) + " bpm (" + percentText(*run->avgHr / *lthr) +
                    " of LTHR then)");
  }
  if (parts.empty()) return std::nullopt;
  std::string text = "Races, for context: ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? " \u00b7 " : "") + parts[i];
  return text + ".";
}

Json testsSection(const ZonesCardInput& in, std::span<const ThresholdTest> used) {
  // Used tests are the detected ones minus the excluded, so this is the count left out and is
  // never negative.
  int left = static_cast<int>(in.detected.size() - used.size());
  std::string summary = std::to_string(used.size()) + " tests used";
  if (left > 0) summary += ", " + std::to_string(left) + " left out";
  summary += " \u00b7 each run is scored against the test before it";
  Json rows = Json::array();
  // Rows run from the last detected test back to the first.
  for (auto t = in.detected.rbegin(); t != in.detected.rend(); ++t) {
    // The action names the toggle: an excluded test offers "Use" and a used one offers "Leave
    // out".
    bool out = in.excluded.contains(t->activityId);
    rows.push_back(Json{{"activityId", t->activityId},
                        {"date", t->date},
                        {"test", displayDate(t->date) + " " + t->name},
                        {"distance", numbers::formatFixed(t->distanceM / 1000, 2)},
                        {"lthr", t->lthr},
                        {"action", out ? "Use" : "Leave out"},
                        {"excluded", out}});
  }
  std::optional<std::string> races = racesForContext(in, used);
  return Json{{"summary", std::move(summary)},
              {"columns", Json::array({"Test", "30\u2032 distance", "LTHR"})},
              {"rows", std::move(rows)},
              {"races", races ? Json(*races) : Json(nullptr)}};
}

}  // namespace

// Each zone runs from its share of the maximum to one below the next zone's start, and Z5 ends at
// the maximum itself; with 190 bpm, Z1 is 95 to 113 (114 − 1) and Z5 is 171 to 190.
std::string garminDefaultZones(double maxHr) {
  constexpr std::array<double, 5> kShares = {0.5, 0.6, 0.7, 0.8, 0.9};
  std::string text;
  for (std::size_t i = 0; i < kShares.size(); ++i) {
    int start = wholeBpm(kShares[i] * maxHr);
    int end = i + 1 < kShares.size() ? wholeBpm(kShares[i + 1] * maxHr) - 1 : wholeBpm(maxHr);
    text += (i ? " \u00b7 " : "") + std::string("Z") + std::to_string(i + 1) + " " + std::to_string(start) + "\u2013" +
            std::to_string(end);
  }
  return text;
}

Json zonesCard(const ZonesCardInput& in) {
  // A null metrics pointer falls back to one shared empty cache, so later lookups need no null
  // checks.
  static const MetricsCache kNoMetrics;
  const MetricsCache& metrics = in.metrics ? *in.metrics : kNoMetrics;
  std::vector<ThresholdTest> used;
  // Used tests keep their detected order, and the last one is treated as the latest below.
  for (const ThresholdTest& t : in.detected)
    if (!in.excluded.contains(t.activityId)) used.push_back(t);
  double maxInUse = maxHrInUse(in.hrMaxSetting, in.measuredMax);

  Json card = Json::object();
  card["maxHr"] = in.measuredMax ? maxHrLine(*in.measuredMax, maxInUse) : Json(nullptr);
  card["tests"] = testsSection(in, used);
  // With no used test the card is the empty state, and nothing zone-related is computed.
  if (used.empty()) {
    int read = 0;
    // The precomputed per-activity metrics are used only when they line up one-to-one with the
    // activities by index; otherwise each run is looked up in the cache.
    bool lookedUp = in.activityMetrics.size() == in.activities.size();
    for (std::size_t i = 0; i < in.activities.size(); ++i) {
      const load::Activity& a = in.activities[i];
      if (a.sport == load::SportGroup::Run && (lookedUp ? in.activityMetrics[i] != nullptr : metrics.contains(a.id)))
        ++read;
    }
    card["state"] = "empty";
    card["title"] = methodLink("Heart-rate zones", "hr-zones");
    if (in.pending > 0) {
      // E.g. 40 runs read and 10 pending shows "40 of 50 runs read".
      int total = read + in.pending;
      card["text"] =
          "Reading your activity files to find your 30\u2032 tests and max heart rate; your personal zones appear "
          "here once done.";
      card["progress"] = Json{{"read", read}, {"total", total},
                              {"text", std::to_string(read) + " of " + std::to_string(total) + " runs read"}};
    } else {
      card["text"] =
          "No 30\u2032 test with heart rate found yet. Run one (15\u2032 easy, 30\u2032 all-out alone, 10\u2032 easy) "
          "and your zones appear here.";
      card["progress"] = nullptr;
    }
    return card;
  }

  const ThresholdTest& latest = used.back();
  std::optional<double> measured = in.measuredMax ? std::optional<double>(in.measuredMax->bpm) : std::nullopt;
  // The zone table comes from the latest used test's LTHR and from the measured maximum when there
  // is one.
  auto table = zoneTable(latest.lthr, measured);
  // Zones are indexed by the enum's numeric value.
  auto start = [&](HrZone z) { return table[static_cast<int>(z)].lo; };
  // Easy means below Z3, taken as one above Z2's upper end; this value also serves as the Z3 start
  // in the drift banner.
  int easyUnder = *table[static_cast<int>(HrZone::Z2)].hi + 1;
  // The watch's default zone 4 runs from 80 % of the maximum in use to one below 90 %, as in
  // garminDefaultZones; with 190 bpm that is 152 to 170.
  int a = wholeBpm(0.8 * maxInUse), b = wholeBpm(0.9 * maxInUse) - 1;

  card["state"] = "zones";
  card["title"] = methodLink("Your heart-rate zones", "hr-zones",
                             Json{{"lthr", latest.lthr}, {"z2", start(HrZone::Z2)}, {"z3", start(HrZone::Z3)},
                                  {"z4", start(HrZone::Z4)}, {"z5a", start(HrZone::Z5a)}});
  card["insight"] = "Easy running stays under " + std::to_string(easyUnder) + " bpm. Garmin's default zones put " +
                    std::to_string(a) + "\u2013" + std::to_string(b) + " bpm in zone 4; for you that's " +
                    overlapping(table, a, b) + ".";
  std::string after = " of " + std::to_string(latest.lthr) + " bpm (" + displayDate(latest.date) + " test";
  // With two or more used tests, the LTHR of the one before the latest is quoted for comparison.
  if (used.size() > 1) after += "; " + std::to_string(used[used.size() - 2].lthr) + " at the test before";
  after += "). Tarvolen can't change your Garmin settings: copy the numbers below.";
  card["subtitle"] = Json::array({plainText("Friel's running zones from your "),
                                  methodLink("threshold heart rate", "lthr",
                                             Json{{"date", latest.date}, {"lthr", latest.lthr}}),
                                  plainText(std::move(after))});
  card["columns"] = Json::array({"Zone", "% of LTHR", "Your bpm", "Intensity mix"});
  card["zones"] = zoneRows(table);
  card["garminDefaults"] = "Garmin's defaults today, from max HR " + bpm(maxInUse) + ": " + garminDefaultZones(maxInUse) + ".";
  card["garminConnect"] = garminConnect(latest.lthr);
  // From 27 days before today through today is 28 days, four full weeks counting both ends; going
  // 83 days back gives twelve weeks.
  EasyDrift four = easyDrift(in.activities, metrics, used, in.easyFastPace, {isoDaysBefore(in.today, 27), in.today});
  EasyDrift twelve = easyDrift(in.activities, metrics, used, in.easyFastPace, {isoDaysBefore(in.today, 83), in.today});
  card["drift"] = driftBanner(four, twelve, easyUnder);
  return card;
}

}  // namespace tarvolen::heart_rate
