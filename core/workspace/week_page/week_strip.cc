/*
 * Builds the strip of neighbouring weeks. Planned group minutes, or a done run's heart-rate data,
 * are turned into easy, moderate and hard minutes. The code chooses how many weeks the strip
 * spans. Each week is rendered with its tooltip lines, and runs of adjacent weeks that share a run
 * block are grouped. Callers fill StripWeek values and pass them in display order to stripJson,
 * and the block grouping depends on that order.
 */
#include "core/workspace/week_page/week_strip.h"

#include <algorithm>
#include <numeric>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/heart_rate/hr_guide.h"
#include "core/analysis/heart_rate/zone_time.h"
#include "core/json.h"
#include "core/numbers/rounding.h"

namespace tarvolen::week_page {

namespace {

// Weeks before the current one, and the most and fewest after it, used by stripWindow.
constexpr int kBefore = 6;
constexpr int kAfterMost = 8;
constexpr int kAfterLeast = 2;

// Strip figures are sent to one decimal.
double rounded(double x) { return numbers::roundToDecimals(x, 1); }

// For example, 30 of 120 minutes gives the label, the time of 30 minutes and a share of 0.25; a
// zero total gives a share of 0 instead of dividing by zero.
std::string lineOf(std::string_view label, double minutes, double total) {
  return std::string(label) + " " + heart_rate::zoneTimeText(minutes * 60) + " \u00b7 " +
         heart_rate::percentText(total > 0 ? minutes / total : 0);
}

// Lines in order: week, block name if any, km and time, the three bands, unknown time, shape,
// race, then the data source.
Json tooltip(const StripWeek& w) {
  Json lines = Json::array();
  lines.push_back("Week of " + calendar::formatDate(w.facts.weekStart));
  if (w.facts.block) lines.push_back(w.facts.block->name);
  lines.push_back(std::string(w.done ? "Running, done " : "Running, planned ") +
                  numbers::formatShortest(numbers::roundHalfUp(w.km)) + " km \u00b7 " +
                  heart_rate::zoneTimeText(w.minutes * 60));
  double total = w.mix.total();
  lines.push_back(lineOf("Easy", w.mix.easy, total));
  lines.push_back(lineOf("Moderate", w.mix.moderate, total));
  lines.push_back(lineOf("Hard", w.mix.hard, total));
  // The unknown line appears only when some time has no heart-rate split.
  if (w.mix.unknown > 0) lines.push_back(lineOf("No HR data", w.mix.unknown, total));
  if (auto shape = heart_rate::intensityShape(w.mix.easy, w.mix.moderate, w.mix.hard)) {
    std::string line = "Shape: " + std::string(heart_rate::shapeLabel(*shape));
    // The shape the block calls for is looked up only when the week has a block.
    auto called = w.facts.block ? heart_rate::calledForShape(w.calledFor) : std::nullopt;
    // The block's shape is shown only when it differs from the shape of the week.
    if (called && *called != *shape) line += " (block calls for " + std::string(heart_rate::shapeLabel(*called)) + ")";
    lines.push_back(line);
  }
  if (w.facts.raceThisWeek) lines.push_back("\u25b2 " + w.facts.raceThisWeek->name);
  lines.push_back(w.done ? "From heart rate (your zones of the time)" : "From the planned paces");
  return lines;
}

}  // namespace

IntensityMix& IntensityMix::operator+=(const IntensityMix& o) {
  easy += o.easy;
  moderate += o.moderate;
  hard += o.hard;
  unknown += o.unknown;
  return *this;
}

// Only run groups count; cycling and strength minutes are left out of the mix.
IntensityMix plannedMix(const GroupMinutes& m) {
  return IntensityMix{.easy = m.endurance, .moderate = m.marathon + m.threshold + m.race, .hard = m.speed};
}

IntensityMix runMix(const load::Activity& run, const heart_rate::MetricsCache& metrics,
                    std::span<const heart_rate::ThresholdTest> tests) {
  // Moving time in minutes; the bands below are scaled to it.
  double moving = run.movingTimeS / 60;
  auto found = metrics.find(run.id);
  std::optional<int> lthr = heart_rate::lthrOn(tests, run.date());
  // The histogram is used only when all three are present: a metrics entry for the run, its
  // histogram, and an LTHR valid on the run's date.
  if (found != metrics.end() && found->second.hrHist && lthr) {
    heart_rate::BandSeconds bands =
        heart_rate::bandSeconds(heart_rate::zoneSeconds(*found->second.hrHist, static_cast<double>(*lthr)));
    // The bands are scaled so they sum to moving time. For example, 1200/600/200 s with 40 moving
    // minutes gives total 2000 s, scale 0.02, and 24/12/4 minutes.
    double total = bands[0] + bands[1] + bands[2];
    if (total > 0) {
      double scale = moving / total;
      return IntensityMix{.easy = bands[0] * scale, .moderate = bands[1] * scale, .hard = bands[2] * scale};
    }
  }
  // Fallback: only exactly five zone times, given in seconds, are used.
  if (run.hrZonesS && run.hrZonesS->size() == 5) {
    const std::vector<double>& z = *run.hrZonesS;
    IntensityMix mix{.easy = (z[0] + z[1] + z[2]) / 60, .moderate = z[3] / 60, .hard = z[4] / 60};
    // All-zero zone times fall through, so the whole moving time counts as unknown.
    if (mix.total() > 0) return mix;
  }
  return IntensityMix{.unknown = moving};
}

StripWindow stripWindow(const std::optional<WeekRace>& raceAhead) {
  StripWindow w{.before = kBefore, .after = kAfterMost};
  // Examples: a race 3 weeks away gives 4; a race this week gives 1, raised to 2; a race 10 weeks
  // away gives 11, cut to 8.
  if (raceAhead) w.after = std::clamp(raceAhead->weeksAway + 1, kAfterLeast, kAfterMost);
  return w;
}

Json stripJson(std::span<const StripWeek> weeks, calendar::Day current) {
  Json list = Json::array();
  Json blocks = Json::array();
  for (std::size_t i = 0; i < weeks.size(); ++i) {
    const StripWeek& w = weeks[i];
    Json mix{{"easy", rounded(w.mix.easy)},
             {"moderate", rounded(w.mix.moderate)},
             {"hard", rounded(w.mix.hard)},
             {"unknown", rounded(w.mix.unknown)}};
    list.push_back(Json{{"weekStart", calendar::toIso(w.facts.weekStart)},
                        {"km", rounded(w.km)},
                        {"kmText", numbers::formatShortest(numbers::roundHalfUp(w.km))},
                        {"done", w.done},
                        {"current", w.facts.weekStart == current},
                        {"race", w.facts.raceThisWeek.has_value()},
                        {"mix", std::move(mix)},
                        {"blockId", w.facts.block ? Json(w.facts.block->id) : Json(nullptr)},
                        {"tooltip", tooltip(w)}});
    // Weeks with no block start no group. The next block week is then not at the group's end
    // index, so a gap splits a block into two entries.
    if (!w.facts.block) continue;
    if (!blocks.empty()) {
      Json& last = blocks.back();
      // One past the last week index the group covers.
      int end = last["first"].get<int>() + last["count"].get<int>();
      // For example, a group with first 2 and count 3 ends at 5. Week 5 with the same id makes the
      // count 4; any other id starts a new group.
      if (end == static_cast<int>(i) && last["blockId"] == w.facts.block->id) {
        last["count"] = last["count"].get<int>() + 1;
        continue;
      }
    }
    blocks.push_back(Json{{"first", static_cast<int>(i)}, {"count", 1}, {"blockId", w.facts.block->id},
                          {"name", w.facts.block->name}});
  }
  return Json{{"weeks", std::move(list)}, {"blocks", std::move(blocks)}};
}

}  // namespace tarvolen::week_page
