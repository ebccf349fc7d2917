#pragma once
// The methods catalogue's index: one entry per method card, naming what it
// explains, how strong its evidence is, the check rules it stands behind and
// the values a view may fill into its formula. The cards' prose (summary,
// steps, caveats, sources) belongs to the Methods view, not to this index.
#include <span>
#include <string_view>
#include <vector>

#include "core/methods/evidence_level.h"
#include "core/methods/method_area.h"

namespace tarvolen::methods {

struct MethodCard {
  std::string_view id;    // kebab-case key, what method links name
  std::string_view name;  // as shown in titles and the "Why:" line
  MethodArea area;
  EvidenceLevel level;
  // The finding rule ids this card explains (plan and week checks); empty for
  // cards that explain no check.
  std::vector<std::string_view> rules;
  // The keys of the values a view may supply for the card's formula.
  std::vector<std::string_view> inputs;
};

// All cards, grouped by area in display order, each area's cards in catalogue order.
std::span<const MethodCard> methodCards();

// The card of an id; null when the catalogue has none.
const MethodCard* cardById(std::string_view id);

// The card whose rules list `rule`; null when no card does.
const MethodCard* cardForRule(std::string_view rule);

}  // namespace tarvolen::methods
