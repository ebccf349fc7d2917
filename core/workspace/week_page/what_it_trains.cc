/*
 * Turns a week's minutes per zone group into "What it trains" rows and a foot line. Rows follow a
 * fixed order from speed down to endurance, and each row's size is taken against the largest
 * group. The foot line joins the easy share, the race, and the cycling and strength time.
 */
#include "core/workspace/week_page/what_it_trains.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/analysis/heart_rate/card_text.h"
#include "core/json.h"
#include "core/numbers/rounding.h"

namespace tarvolen::week_page {

namespace {

std::string minutesText(double minutes) { return heart_rate::zoneTimeText(minutes * 60); }

}  // namespace

Json whatItTrainsJson(const GroupMinutes& week) {
  constexpr model::ZoneGroup kGroups[] = {model::ZoneGroup::Speed, model::ZoneGroup::Threshold,
                                          model::ZoneGroup::Marathon, model::ZoneGroup::Endurance};
  // A row needs m > 0, so `largest` is positive whenever `relative` is computed.
  double largest = 0;
  for (model::ZoneGroup g : kGroups) largest = std::max(largest, week.of(g));
  // mainGroup picks the group flagged `main`; no group is flagged if it returns none.
  std::optional<model::ZoneGroup> main = mainGroup(week);
  Json rows = Json::array();
  for (model::ZoneGroup g : kGroups) {
    double m = week.of(g);
    // Groups with no minutes get no row.
    if (m <= 0) continue;
    rows.push_back(Json{{"group", model::zoneGroupKey(g)},
                        {"name", model::zoneGroupName(g)},
                        {"minutes", numbers::roundToDecimals(m, 1)},
                        {"time", minutesText(m)},
                        {"relative", numbers::roundToDecimals(m / largest, 3)},
                        {"description", groupDescription(g)},
                        {"main", main == g}});
  }
  // A race alone counts as running, so `empty` stays null for a race-only week.
  Json empty = rows.empty() && week.race <= 0 ? Json("No running planned.") : Json(nullptr);

  std::vector<std::string> parts;
  // The easy share is endurance over trainingRun(); for example, 120 of 160 minutes gives 0.75.
  if (week.trainingRun() > 0) {
    parts.push_back("Easy share " + heart_rate::percentText(week.endurance / week.trainingRun()) +
                    " of running time");
    parts.push_back("endurance athletes train mostly easy");
  }
  if (week.race > 0) parts.push_back("plus the race, " + minutesText(week.race));
  // Strength is joined onto the cycling part when both exist; otherwise it stands alone.
  if (week.cycling > 0) {
    std::string part = "cycling " + minutesText(week.cycling);
    if (week.strength > 0) part += ", strength " + minutesText(week.strength);
    parts.push_back(part);
  } else if (week.strength > 0) {
    parts.push_back("strength " + minutesText(week.strength));
  }
  std::string foot;
  for (const std::string& p : parts) foot += (foot.empty() ? "" : " \u00b7 ") + p;
  return Json{{"rows", std::move(rows)}, {"empty", std::move(empty)},
              {"foot", foot.empty() ? Json(nullptr) : Json(foot)}};
}

}  // namespace tarvolen::week_page
