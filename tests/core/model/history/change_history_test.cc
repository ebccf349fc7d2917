// The change history keeps the newest 50 changes and undoes them newest first.
#include "core/model/history/change_history.h"

#include <gtest/gtest.h>

#include "core/dispatch/dispatcher.h"

namespace tarvolen::history {
namespace {

// Checks that recordChange and undoChange keep at most kMaxHistory changes and undo the newest
// first, both directly and through the dispatcher's JSON calls. Both functions take the history by
// value and return a new one, so each loop moves it in and assigns the result back.
PlanChange commute(double before, double after) {
  PlanChange c;
  c.kind = ChangeKind::CommuteKm;
  c.before = before;
  c.after = after;
  return c;
}

TEST(ChangeHistory, TheFiftyFirstChangeDropsTheOldest) {
  ChangeHistory history;
  // 51 changes i → i + 1; the 51st pushes out 0 → 1.
  for (int i = 0; i < 51; ++i) {
    auto r = recordChange(std::move(history), commute(i, i + 1));
    ASSERT_TRUE(r.recorded);
    history = std::move(r.history);
  }
  ASSERT_EQ(history.size(), kMaxHistory);
  EXPECT_EQ(history.front().before, 1) << "the change 0 → 1 can no longer be undone";

  // Undo walks back from 51 to 1 and then has nothing left.
  for (int i = 50; i >= 1; --i) {
    // Each undo returns the inverse of the newest change: undoing 50 → 51 applies 51 → 50.
    auto u = undoChange(std::move(history));
    ASSERT_TRUE(u.applied) << i;
    EXPECT_EQ(u.applied->before, i + 1);
    EXPECT_EQ(u.applied->after, i);
    history = std::move(u.history);
  }
  EXPECT_FALSE(undoChange(std::move(history)).applied);
}

TEST(ChangeHistory, TheSameThroughTheDispatcherAsJson) {
  const core::Dispatcher dispatcher;
  Json history = Json::array();
  for (int i = 0; i < 51; ++i) {
    auto r = dispatcher.call(
        "recordChange",
        Json{{"history", history}, {"change", {{"kind", "commuteKm"}, {"before", i}, {"after", i + 1}}}});
    ASSERT_TRUE(r.has_value()) << r.error();
    history = (*r)["history"];
  }
  ASSERT_EQ(history.size(), 50u);
  EXPECT_EQ(history[0]["before"], 1);
  // The button counts the 50 kept changes and describes the newest one, 50 → 51.
  auto button = dispatcher.call("undoButton", Json{{"history", history}});
  ASSERT_TRUE(button.has_value());
  EXPECT_EQ((*button)["text"], "Undo (50)");
  EXPECT_EQ((*button)["tooltip"], "Undo: commute 50 → 51 km/week (Ctrl+Z)");
}

}  // namespace
}  // namespace tarvolen::history
