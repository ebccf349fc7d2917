// The week context works out the zone paces of its VDOT once; a context whose
// VDOT changed (or a copy given another) must not keep the old paces.
#include <gtest/gtest.h>

#include "core/model/weeks/week_context.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {
namespace {

void expectPacesOf(const WeekContext& context, double vdot) {
  ZonePaces expected = zonePaces(vdot);
  for (Zone zone : {Zone::E, Zone::M, Zone::T, Zone::I, Zone::R}) {
    EXPECT_EQ(context.paces().of(zone).fast, expected.of(zone).fast) << vdot;
    EXPECT_EQ(context.paces().of(zone).slow, expected.of(zone).slow) << vdot;
  }
}

TEST(WeekContextPaces, FollowTheContextsVdot) {
  WeekContext context{.vdot = 48};
  expectPacesOf(context, 48);
  const ZonePaces* first = &context.paces();
  EXPECT_EQ(&context.paces(), first);  // kept, not worked out again

  context.vdot = 52.5;
  expectPacesOf(context, 52.5);

  WeekContext copy = context;
  copy.vdot = 40;
  expectPacesOf(copy, 40);
  expectPacesOf(context, 52.5);
}

}  // namespace
}  // namespace tarvolen::model
