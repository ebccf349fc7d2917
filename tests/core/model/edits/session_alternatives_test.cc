// The variants offered for a key session, against a fake week model whose
// variant titles are "<kind> #<format>" or "long <variant>".
#include "core/model/edits/session_alternatives.h"

#include <gtest/gtest.h>

#include "core/model/edits/edit_operations.h"
#include "tests/core/model/edits/fake_week_model.h"

namespace tarvolen::edits {
namespace {

using testing::FakeWeekModel;
using testing::runBlock;
using testing::runSession;

const calendar::Day kWeek = *calendar::parseDate("2026-11-02");
const std::string kThu = "2026-11-02:run:3:threshold";
const std::string kSun = "2026-11-02:run:6:long";

// A fake whose formats 0 and 3 (and 1 and 4, …) look alike, and whose
// threshold format 0 is the plan's own session.
class LookAlikeFormats : public FakeWeekModel {
 public:
  // Chosen formats are reduced modulo 3, so formats 0, 3, 6 produce the same title. "threshold #0"
  // is then renamed to the plan's Thursday title, so that variant cannot be told apart from the
  // plan's session.
  std::expected<std::vector<model::PlannedSession>, std::string> generateWeek(
      calendar::Day date, const model::SessionChoices& choices) const override {
    model::SessionChoices c = choices;
    for (auto& [id, choice] : c)
      if (choice.format) choice.format = *choice.format % 3;
    // The base fake sets each chosen session's type and a title from titleOf, and marks it as
    // chosen.
    auto week = FakeWeekModel::generateWeek(date, c);
    for (model::PlannedSession& s : *week)
      if (s.title == "threshold #0") s.title = "Threshold 3×2 km @ T";
    return week;
  }
};

// A Thursday threshold of 13 km and a Sunday long run of 26 km, in an 8-week volume block with the
// given focus.
LookAlikeFormats weekWithFocus(std::optional<std::string> focus) {
  LookAlikeFormats m;
  m.week = {runSession(kThu, "2026-11-05", "threshold", "Threshold 3×2 km @ T", 13),
            runSession(kSun, "2026-11-08", "long", "Long run 26 km", 26)};
  m.block = RunBlockWeek{runBlock("volume", 8, focus), 1, false};
  return m;
}

std::vector<std::string> titles(const std::vector<Alternative>& list) {
  std::vector<std::string> out;
  for (const auto& a : list) out.push_back(a.session.title);
  return out;
}

// Formats beyond 2 repeat a title already seen, so each kind contributes three entries. Threshold
// #0 equals the plan's own title, leaving only #1 and #2 after it. Marathon pace appears with no
// focus, half or marathon focus, but not for 10k or 5k: 3 + 7×3 = 24 titles with it, 21 without.
TEST(SessionAlternatives, PlanFirstThenEachNewTitleKindByKind) {
  for (auto [focus, withMarathonPace] : {std::pair<std::optional<std::string>, bool>{std::nullopt, true},
                                         {"half", true},
                                         {"marathon", true},
                                         {"10k", false},
                                         {"5k", false}}) {
    LookAlikeFormats m = weekWithFocus(focus);
    auto list = sessionAlternatives(kWeek, nullptr, kThu, m);
    ASSERT_TRUE(list.has_value());
    std::vector<std::string> want = {"Threshold 3×2 km @ T", "threshold #1", "threshold #2"};
    std::vector<std::string> kinds = {"intervals", "repetitions"};
    if (withMarathonPace) kinds.push_back("marathonPace");
    for (const char* k : {"progression", "fartlek", "hills", "hillSprints"}) kinds.push_back(k);
    for (const auto& k : kinds)
      for (int f = 0; f < 3; ++f) want.push_back(k + " #" + std::to_string(f));
    EXPECT_EQ(titles(*list), want) << focus.value_or("no focus");

    EXPECT_FALSE((*list)[0].choice) << "the plan's own session carries no choice";
    EXPECT_EQ((*list)[0].benefit, "Raises the pace you can hold for about an hour: the base of marathon speed.");
    // Each variant carries the choice that produced it; index 1 is threshold format 1.
    EXPECT_EQ(model::toJson(*(*list)[1].choice), (Json{{"type", "threshold"}, {"format", 1}}));
    // Index 3 is the first intervals entry, after the plan's session and threshold #1 and #2.
    EXPECT_EQ((*list)[3].benefit, "Raises aerobic power (VO2max) at 3–5K effort.");
  }
}

// The long run offers easy and finish variants, plus mpBlocks with a marathon focus or tBlocks
// otherwise, including no focus. "long finish" is always at index 2.
TEST(SessionAlternatives, LongRunVariantsDependOnAMarathonFocus) {
  struct Row {
    std::optional<std::string> focus;
    std::vector<std::string> titles;
  };
  const Row rows[] = {
      {"marathon", {"Long run 26 km", "long easy", "long finish", "long mpBlocks"}},
      {"half", {"Long run 26 km", "long easy", "long finish", "long tBlocks"}},
      {std::nullopt, {"Long run 26 km", "long easy", "long finish", "long tBlocks"}},
  };
  for (const Row& r : rows) {
    LookAlikeFormats m = weekWithFocus(r.focus);
    auto list = sessionAlternatives(kWeek, nullptr, kSun, m);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(titles(*list), r.titles) << r.focus.value_or("no focus");
    EXPECT_EQ((*list)[2].benefit, "Finishes at marathon pace: goal pace on tired legs.");
  }
}

// Thursday's stored hills choice is left out when its alternatives are generated, so the first
// entry is the plan's session. Sunday's stored choice is passed along unchanged.
TEST(SessionAlternatives, GenerateWithoutThisSessionsChoiceButWithTheOthers) {
  LookAlikeFormats m = weekWithFocus("half");
  WeekEdits edits = setSessionChoice(emptyWeekEdits("2026-11-02"), kThu, Json{{"type", "hills"}, {"format", 1}});
  edits = setSessionChoice(edits, kSun, Json{{"type", "long"}, {"long", "easy"}});
  auto list = sessionAlternatives(kWeek, &edits, kThu, m);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ((*list)[0].session.title, "Threshold 3×2 km @ T") << "the plan's session, not the chosen hills";
  // choicesSeen holds the choices of every generateWeek call, so Sunday's choice is checked in
  // each of them.
  for (const Json& choices : m.choicesSeen) EXPECT_EQ(choices[kSun], (Json{{"type", "long"}, {"long", "easy"}}));
  // The first generation carries no choice for Thursday at all.
  EXPECT_FALSE(m.choicesSeen[0].contains(kThu));
}

// A test, a race, and an id absent from the week (there is no intervals session on that day) each
// give an empty list, not an error.
TEST(SessionAlternatives, NoneForATestARaceOrAnUnknownId) {
  LookAlikeFormats m = weekWithFocus(std::nullopt);
  m.week.push_back(runSession("2026-11-02:run:1:test", "2026-11-03", "test", "Fitness test: 30′ all-out", 8));
  m.week.push_back(runSession("2026-11-02:run:5:race", "2026-11-07", "race", "Parkrun", 5));
  for (const char* id : {"2026-11-02:run:1:test", "2026-11-02:run:5:race", "2026-11-02:run:2:intervals"}) {
    auto list = sessionAlternatives(kWeek, nullptr, id, m);
    ASSERT_TRUE(list.has_value()) << id;
    EXPECT_TRUE(list->empty()) << id;
  }
}

}  // namespace
}  // namespace tarvolen::edits
