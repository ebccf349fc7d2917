// The catalogue's index against the rules of the checks: the cards per area,
// unique kebab-case ids, and every check rule explained by exactly one card
// whose rules name only rules the checks produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/methods/method_cards.h"
#include "core/methods/rule_link.h"

namespace {

using namespace tarvolen;
using namespace tarvolen::methods;

// The rule ids of the plan checks and the week checks, in their rule orders.
const std::vector<std::string_view> kCheckRules{
    "overlap",        "taper",        "recovery",         "gap",
    "volume-jump",    "taper-depth",  "plan-start",       "a-races-close",
    "goal-fit",       "long-runs-32", "goal-no-race",     "consistency",
    "block-type-fit", "block-ramp",   "block-no-cutback", "hard-after-hard",
    "long-share",     "no-rest",      "load-before-key",  "acwr",
    "edit-volume",    "run-spike",    "quality-cap",      "long-duration",
};

// Cards must sit in one contiguous run per area, in the enum's order. The per-area counts add up
// to the asserted total: 12+5+4+6+10+14+11+12 = 74.
TEST(MethodCatalogue, HoldsEachAreasCardsGroupedInDisplayOrder) {
  const std::map<MethodArea, std::size_t> expected{
      {MethodArea::Shape, 12}, {MethodArea::Profile, 5}, {MethodArea::Recovery, 4}, {MethodArea::Load, 6},
      {MethodArea::Paces, 10}, {MethodArea::Week, 14},   {MethodArea::Macro, 11},   {MethodArea::Library, 12}};
  std::map<MethodArea, std::size_t> counted;
  auto cards = methodCards();
  // ASSERT stops the test here if the total changes, before the per-area map reports the
  // difference.
  ASSERT_EQ(cards.size(), 74u);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    ++counted[cards[i].area];
    if (i > 0) {
      // Because each area is no lower than the one before, an area cannot reappear after a later
      // area has started.
      EXPECT_LE(cards[i - 1].area, cards[i].area) << cards[i].id << " is out of its area's group";
    }
  }
  EXPECT_EQ(counted, expected);
}

TEST(MethodCatalogue, IdsAreUniqueKebabCaseAndFoundById) {
  std::set<std::string_view> seen;
  for (const MethodCard& card : methodCards()) {
    EXPECT_TRUE(seen.insert(card.id).second) << "duplicate id " << card.id;
    // Kebab case here means non-empty, only lowercase letters, digits and hyphens, no hyphen at
    // either end and no doubled hyphen. So "long-runs-32" passes, while "Long-run" and "a--b"
    // fail.
    const bool kebab = !card.id.empty() && card.id.front() != '-' && card.id.back() != '-' &&
                       card.id.find("--") == std::string_view::npos && std::ranges::all_of(card.id, [](char c) {
                         return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
                       });
    EXPECT_TRUE(kebab) << card.id;
    EXPECT_FALSE(card.name.empty()) << card.id;
    // The lookup must return a pointer to the same card object the iteration visits.
    EXPECT_EQ(cardById(card.id), &card);
  }
  // Both an unknown id and the empty id give nullptr.
  EXPECT_EQ(cardById("no-such-card"), nullptr);
  EXPECT_EQ(cardById(""), nullptr);
}

// The first pass rejects any rule on a card that is not in kCheckRules and builds a map from rule
// to card ids. The second pass requires one card per check rule, so a rule with no card shows 0
// and a rule on two cards shows 2.
TEST(MethodCatalogue, EveryCheckRuleHasExactlyOneCardAndCardsNameOnlyCheckRules) {
  std::map<std::string_view, std::vector<std::string_view>> cardsOfRule;
  for (const MethodCard& card : methodCards()) {
    for (std::string_view rule : card.rules) {
      EXPECT_TRUE(std::ranges::find(kCheckRules, rule) != kCheckRules.end())
          << card.id << " lists '" << rule << "', which no check produces";
      cardsOfRule[rule].push_back(card.id);
    }
  }
  for (std::string_view rule : kCheckRules) {
    // operator[] inserts an empty vector for a rule no card lists, so that rule is reported with
    // size 0 rather than skipped.
    EXPECT_EQ(cardsOfRule[rule].size(), 1u)
        << "rule '" << rule << "' is explained by " << cardsOfRule[rule].size() << " cards";
    ASSERT_NE(cardForRule(rule), nullptr) << rule;
  }
}

// The findings the shared case tables expect from the checks carry only the
// rule ids above, so the list is the checks' own and not a copy that drifted.
TEST(MethodCatalogue, TheCaseTablesFindingsUseOnlyListedRules) {
  std::set<std::string> found;
  // The lambda takes itself as self because it cannot name itself. It descends through every
  // object and array and collects the string rule of any object that has both "rule" and
  // "severity".
  auto collect = [&](auto&& self, const Json& value) -> void {
    if (value.is_object()) {
      if (value.contains("rule") && value.contains("severity") && value["rule"].is_string())
        found.insert(value["rule"].get<std::string>());
      for (const auto& [key, child] : value.items()) self(self, child);
    } else if (value.is_array()) {
      for (const Json& child : value) self(self, child);
    }
  };
  for (const char* file : {"plan_checks.json", "week_checks.json"}) {
    // If a file cannot be read, the text is empty and parsing with exceptions off gives a
    // non-array, so the ASSERT below fails and names the file.
    std::ifstream in(std::filesystem::path(TARVOLEN_CASES_DIR) / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json doc = Json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_array()) << file;
    for (const Json& row : doc)
      if (row.contains("ok")) collect(collect, row["ok"]);
  }
  // At least 20 of the 24 listed rules must occur, so an empty or unread table cannot pass
  // vacuously.
  EXPECT_GE(found.size(), 20u) << "the case tables should cover most rules";
  for (const std::string& rule : found) {
    EXPECT_TRUE(std::ranges::find(kCheckRules, rule) != kCheckRules.end()) << rule;
    // Every rule found must also have a link, not just a card.
    EXPECT_TRUE(ruleLink(rule).has_value()) << rule;
  }
}

}  // namespace
