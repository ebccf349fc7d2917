/*
 * Builds the per-day stacked chart of running minutes. For each of the seven days it adds up
 * sessionGroupMinutes over that day's sessions. It writes a tooltip line per session and picks the
 * day's main session. It tracks the largest running total across days, which sets the shared
 * scale.
 */
#include "core/workspace/week_page/day_minutes.h"

#include <algorithm>

#include "core/analysis/heart_rate/card_text.h"
#include "core/json.h"
#include "core/numbers/rounding.h"
#include "core/workspace/week_page/group_minutes.h"
#include "core/workspace/week_page/overview_text.h"

namespace tarvolen::week_page {

namespace {

// kLeastScale stops a light week from filling the chart; kHeadroom leaves space above the tallest
// column. If the largest day has 80 min, the scale is 92; if every day is under 45 min, the scale
// is 45 × 1.15.
constexpr double kLeastScale = 45;
constexpr double kHeadroom = 1.15;

double rounded(double x) { return numbers::roundToDecimals(x, 1); }

std::string minutesText(double minutes) { return heart_rate::zoneTimeText(minutes * 60); }

}  // namespace

Json dayMinutesJson(calendar::Day weekStart, std::span<const model::PlannedSession> sessions,
                    const model::ZonePaces& paces) {
  Json days = Json::array();
  double largest = 0;
  for (int d = 0; d < 7; ++d) {
    calendar::Day day = calendar::addDays(weekStart, d);
    std::string date = calendar::toIso(day);
    GroupMinutes sum;
    Json lines = Json::array();
    // Points into `sessions`, so it is only valid while the span's data lives, which holds here
    // because the id is read within the same iteration.
    const model::PlannedSession* main = nullptr;
    bool any = false;
    for (const model::PlannedSession& s : sessions) {
      if (s.date != date) continue;
      any = true;
      sum += sessionGroupMinutes(s, paces);
      bool commute = s.type == model::SessionKind::Commute;
      lines.push_back((commute ? std::string("Commute") : s.title) + " \u00b7 " +
                      minutesText(static_cast<double>(s.durationS) / 60));
      // Commutes are never chosen as the main session. The strict > keeps the first of sessions
      // with equal durations, and a day with only commutes gets a null mainSessionId.
      if (!commute && (main == nullptr || s.durationS > main->durationS)) main = &s;
    }
    // Column height uses running(), so ride and gym minutes are left out of it, though their
    // sessions still get tooltip lines.
    double total = sum.running();
    largest = std::max(largest, total);
    Json tooltip = Json::array();
    tooltip.push_back(std::string(weekdayShort(day)) + " \u00b7 " + minutesText(total));
    // "Rest" appears only when the day has no sessions at all; a day with only a ride still has a
    // total of 0 and no "Rest" line.
    if (!any) tooltip.push_back("Rest");
    for (Json& line : lines) tooltip.push_back(std::move(line));
    if (main != nullptr) tooltip.push_back("Click to open the main session");
    days.push_back(Json{{"date", date},
                        {"label", weekdayShort(day)},
                        {"groups", Json{{"speed", rounded(sum.speed)},
                                        {"threshold", rounded(sum.threshold)},
                                        {"marathon", rounded(sum.marathon)},
                                        {"endurance", rounded(sum.endurance)}}},
                        {"race", sum.race > 0 ? Json(rounded(sum.race)) : Json(nullptr)},
                        {"total", rounded(total)},
                        {"totalText", minutesText(total)},
                        {"tooltip", std::move(tooltip)},
                        {"mainSessionId", main != nullptr ? Json(main->id) : Json(nullptr)}});
  }
  return Json{{"days", std::move(days)}, {"scaleMax", rounded(std::max(kLeastScale, largest) * kHeadroom)}};
}

}  // namespace tarvolen::week_page
