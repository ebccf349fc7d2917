// Properties of the plan model and block composition that hold for every
// block length and shift; single worked cases live in cases/*.json.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/calendar/dates.h"
#include "core/model/block_span.h"
#include "core/model/blocks/block_edits.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/library.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/phases.h"

namespace {

using namespace tarvolen;
using namespace tarvolen::model;

ModelBlock makeBlock(std::string id, std::string start, std::uint32_t weeks, double startKm, double peakKm) {
  records::Block b;
  b.id = std::move(id);
  b.lane = "run";
  b.kind = "base";
  b.name = b.id;
  b.startWeek = std::move(start);
  b.weeks = weeks;
  b.startKm = startKm;
  b.peakKm = peakKm;
  b.cutbackFactor = 0.8;
  auto block = modelBlock(std::move(b));
  EXPECT_TRUE(block.has_value()) << (block ? "" : block.error());
  return block.value_or(ModelBlock{});
}

// The ramp's ends and direction for every length a block may have, up and down.
TEST(BlockWeekKm, RampRunsFromStartToPeakForEveryLength) {
  for (std::uint32_t weeks = 1; weeks <= 104; ++weeks) {
    for (auto [start, peak] : {std::pair{30.0, 97.0}, std::pair{80.0, 20.0}}) {
      auto km = blockWeekKm(makeBlock("b", "2026-01-05", weeks, start, peak));
      ASSERT_EQ(km.size(), weeks);
      EXPECT_EQ(km.front(), start) << weeks;
      if (weeks > 1) {
        EXPECT_EQ(km.back(), peak) << weeks;
      }
      for (std::size_t i = 1; i < km.size(); ++i) {
        if (peak > start) {
          EXPECT_GE(km[i], km[i - 1]) << weeks << " week " << i;
        } else {
          EXPECT_LE(km[i], km[i - 1]) << weeks << " week " << i;
        }
      }
    }
  }
}

// With cutbacks the last week still reaches the peak, each lighter week dips
// below the week before it, and it never delays the ramp.
TEST(BlockWeekKm, CutbacksDipWithoutDelayingThePeak) {
  for (std::uint32_t every : {2u, 3u, 4u, 5u}) {
    for (std::uint32_t weeks = 2; weeks <= 24; ++weeks) {
      auto b = makeBlock("b", "2026-01-05", weeks, 50, 80);
      b.cutbackEvery = every;
      auto rows = blockWeeks(b);
      EXPECT_EQ(rows.back().km, 80) << every << "/" << weeks;
      EXPECT_FALSE(rows.back().cutback);
      for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].cutback) {
          EXPECT_LT(rows[i].km, rows[i - 1].km) << every << "/" << weeks << " week " << i;
        }
    }
  }
}

// Moving a boundary keeps the two blocks adjacent and their total length, and
// moving it back restores both blocks (without per-week data, nothing is lost).
TEST(MoveBoundary, KeepsBlocksAdjacentAndTotalLength) {
  auto a = makeBlock("a", "2026-01-05", 5, 40, 50);
  auto b = makeBlock("b", "2026-02-09", 4, 50, 60);
  for (long long shift = -6; shift <= 6; ++shift) {
    BoundaryMove m = moveBoundary(a, b, shift);
    bool possible = shift != 0 && shift > -5 && shift < 4;
    ASSERT_EQ(m.changed, possible) << shift;
    EXPECT_EQ(calendar::daysBetween(blockEnd(m.a), blockStart(m.b)), 1) << shift;
    EXPECT_EQ(m.a.weeks + m.b.weeks, 9u) << shift;
    EXPECT_EQ(m.a.startWeek, a.startWeek);
    if (possible) {
      BoundaryMove back = moveBoundary(m.a, m.b, -shift);
      EXPECT_EQ(back.b.startWeek, b.startWeek) << shift;
      EXPECT_EQ(back.a.weeks, a.weeks) << shift;
    }
  }
}

// Every kind has a template in its own lane, with a default length inside its
// range, and the first template of a kind is the one used for it.
TEST(BlockLibrary, CoversEveryKindInItsLane) {
  std::set<std::string_view> ids;
  for (const auto& t : kBlockTemplates) {
    EXPECT_TRUE(ids.insert(t.id).second) << t.id;
    EXPECT_EQ(t.lane, blockKindInfo(t.kind).lane) << t.id;
    EXPECT_LE(t.minWeeks, t.weeks) << t.id;
    EXPECT_LE(t.weeks, t.maxWeeks) << t.id;
    EXPECT_FALSE(t.description.empty()) << t.id;
    if (!t.cutbackEvery) {
      EXPECT_EQ(t.cutbackFactor, 1) << t.id;
    }
  }
  for (const auto& k : kBlockKinds) {
    const BlockTemplate* t = templateForKind(k.lane, k.kind);
    ASSERT_NE(t, nullptr) << k.key;
    EXPECT_EQ(t->kind, k.kind);
  }
  EXPECT_EQ(templateForKind(Lane::Run, BlockKind::Recovery)->id, "run-recovery");
}

// A phase picked for a focused block always leads to a focusable run kind.
TEST(Phases, ChosenPhaseGivesAFocusableKind) {
  for (const auto& p : kPhases)
    for (const auto& d : kDistanceClasses) {
      BlockKind k = kindForPhase(p.phase, d.cls);
      EXPECT_TRUE(isFocusableKind(k)) << p.key << " " << d.key;
      EXPECT_EQ(blockKindInfo(k).lane, Lane::Run);
    }
}

}  // namespace
