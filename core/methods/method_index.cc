/*
 * Builds the catalogue's JSON index from the area, level and card tables, each walked in its own
 * display order. Cards name their area and level by the same short keys ("shape", "A") the first
 * two lists carry, so a view can join them.
 */
#include "core/methods/method_index.h"

#include "core/json.h"
#include "core/methods/method_cards.h"

namespace tarvolen::methods {

namespace {

// Starts from an empty array, so a card without rules or inputs still gets [] rather than null.
Json textList(const std::vector<std::string_view>& items) {
  Json out = Json::array();
  for (std::string_view item : items) out.push_back(item);
  return out;
}

}  // namespace

Json methodIndexJson() {
  Json areas = Json::array();
  for (const AreaText& a : methodAreas()) areas.push_back(Json{{"area", a.key}, {"label", a.label}});
  Json levels = Json::array();
  for (const LevelText& l : evidenceLevels())
    levels.push_back(Json{{"level", l.key}, {"label", l.label}, {"explanation", l.explanation}});
  Json cards = Json::array();
  for (const MethodCard& c : methodCards()) {
    cards.push_back(Json{{"id", c.id},
                         {"name", c.name},
                         {"area", areaText(c.area).key},
                         {"level", levelText(c.level).key},
                         {"rules", textList(c.rules)},
                         {"inputs", textList(c.inputs)}});
  }
  return Json{{"areas", std::move(areas)}, {"levels", std::move(levels)}, {"cards", std::move(cards)}};
}

}  // namespace tarvolen::methods
