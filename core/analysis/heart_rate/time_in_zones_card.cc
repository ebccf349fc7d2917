/*
 * Builds the time-in-zones card as JSON for the `weeks` ending today. periodZoneSeconds scores
 * each run in that window with the zones of its own date's LTHR, and bandSeconds folds those zone
 * seconds into easy, moderate and hard. The band shares feed the insight line, which names the
 * distribution's shape and contrasts it with the shape the current block calls for. The bars use
 * the zone limits from the latest test, and the subtitle reports run counts and how many runs
 * lacked heart rate.
 */
#include "core/analysis/heart_rate/time_in_zones_card.h"

#include <algorithm>
#include <array>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/heart_rate/hr_guide.h"
#include "core/analysis/heart_rate/zone_time.h"
#include "core/calendar/dates.h"
#include "core/numbers/rounding.h"

namespace tarvolen::heart_rate {

namespace {

// The period choices offered on the card; `in.weeks` is used as given and is not checked against
// them.
constexpr std::array<int, 3> kPeriodWeeks = {4, 12, 26};

}  // namespace

Json timeInZonesCard(const TimeInZonesInput& in) {
  if (in.tests.empty()) return nullptr;
  // A null metrics pointer falls back to this empty cache, so every run in the window counts as
  // missing.
  static const MetricsCache kNoMetrics;
  const MetricsCache& metrics = in.metrics ? *in.metrics : kNoMetrics;
  std::optional<calendar::Day> today = calendar::parseDate(in.today);
  // The window is inclusive: with weeks=4 it runs from 27 days before today through today, 28 days
  // in all. When `today` does not parse, the range starts and ends at that same text.
  std::string from = today ? calendar::toIso(calendar::addDays(*today, -7 * in.weeks + 1)) : in.today;
  PeriodZones period = periodZoneSeconds(in.activities, metrics, in.tests, {from, in.today});
  BandSeconds bands = bandSeconds(period.seconds);
  // The sum of the three bands, which is also the sum of all zone seconds scored.
  double total = bands[0] + bands[1] + bands[2];

  Json periods = Json::array();
  for (int w : kPeriodWeeks) periods.push_back(Json{{"weeks", w}, {"label", std::to_string(w) + " wk"}});

  Json insight = Json::array();
  if (total > 0)
    insight.push_back(plainText(percentText(bands[0] / total) + " easy \u00b7 " + percentText(bands[1] / total) +
                                " moderate \u00b7 " + percentText(bands[2] / total) + " hard"));
  else
    insight.push_back(plainText("No heart-rate data in this period."));
  // The shape link and the block comparison are added only when a shape is found.
  std::optional<Shape> shape = intensityShape(bands[0], bands[1], bands[2]);
  if (shape) {
    insight.push_back(plainText(": "));
    insight.push_back(methodLink(std::string(shapeLabel(*shape)), "intensity-distribution",
                                 Json{{"shape", shapeKey(*shape)},
                                      {"easy", percentText(bands[0] / total)},
                                      {"moderate", percentText(bands[1] / total)},
                                      {"hard", percentText(bands[2] / total)}}));
    if (*shape == Shape::Pyramidal) insight.push_back(plainText(", the shape elite marathoners train with"));
    std::optional<Shape> called = calledForShape(in.blockKind);
    // The muted note appears only when the block kind has a called-for shape and it differs from
    // the one measured.
    if (called && *called != *shape)
      insight.push_back(mutedText(" \u00b7 \u201c" + in.blockName + "\u201d calls for " + std::string(shapeLabel(*called))));
  }

  std::string subtitle = "Running, last " + std::to_string(in.weeks) + " weeks: " + zoneTimeText(total) + " over " +
                         std::to_string(period.runs) + " runs";
  // Counts runs in the window that had no cache entry, no histogram, or no LTHR to score with.
  if (period.missing > 0) subtitle += " (" + std::to_string(period.missing) + " without heart rate)";
  subtitle += ". Each run is scored with the zones of its time; bpm shown are today's.";

  // `tests.back()` is the latest test, since the tests ascend by date. That is why the subtitle
  // says the bpm shown are today's.
  auto table = zoneTable(in.tests.back().lthr, in.measuredMax ? std::optional<double>(*in.measuredMax) : std::nullopt);
  // The longest zone scales every bar: with the largest at 3600 s, a zone of 1800 s gets relative
  // 0.5.
  double largest = *std::max_element(period.seconds.begin(), period.seconds.end());
  Json bars = Json::array();
  for (const ZoneRow& row : table) {
    double s = period.seconds[static_cast<int>(row.zone)];
    bars.push_back(Json{{"zone", zoneId(row.zone)},
                        {"bpm", zoneBpmText(row, table)},
                        {"band", bandKey(zoneBand(row.zone))},
                        {"seconds", s},
                        {"relative", largest > 0 ? s / largest : 0},
                        {"time", zoneTimeText(s)},
                        {"share", percentText(total > 0 ? s / total : 0)}});
  }
  Json legend = Json::array();
  for (Band b : kBands) legend.push_back(Json{{"band", bandKey(b)}, {"label", bandLabel(b)}});

  return Json{{"periods", std::move(periods)},
              {"weeks", in.weeks},
              {"title", methodLink("Time in heart-rate zones", "time-in-zones",
                                   Json{{"weeks", in.weeks}, {"runs", period.runs},
                                        {"hours", numbers::roundToDecimals(total / 3600, 1)}})},
              {"insight", std::move(insight)},
              {"subtitle", std::move(subtitle)},
              {"bars", std::move(bars)},
              {"legend", std::move(legend)}};
}

}  // namespace tarvolen::heart_rate
