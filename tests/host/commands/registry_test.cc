// A registration that names no command, or one twice, must be caught before
// the host answers anything: it would serve the wrong handler or none.
#include "host/commands/registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvolen::host {
namespace {

// Each case starts from a fresh registry holding get_plan, not long-running. It applies one
// registration, then checks the faults recorded and that the existing entries were not disturbed.
TEST(CommandRegistryFaults, EachFaultyRegistrationIsNamedAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(CommandRegistry&)> registration;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"a sound name", [](CommandRegistry& r) { r.define("list_week_edits", false, notAvailableHandler("x")); }, {}},
      {"defined twice",
       [](CommandRegistry& r) { r.define("get_plan", true, notAvailableHandler("get_plan")); },
       {"host command 'get_plan' is defined twice"}},
      {"a handler for a misspelt name",
       [](CommandRegistry& r) { r.setHandler("get_plna", notAvailableHandler("get_plna")); },
       {"host command 'get_plna' has a handler but is not defined"}},
      {"camel case", [](CommandRegistry& r) { r.define("getPlan", false, notAvailableHandler("x")); },
       {"malformed host command name 'getPlan'"}},
      {"a doubled underscore", [](CommandRegistry& r) { r.define("get__plan", false, notAvailableHandler("x")); },
       {"malformed host command name 'get__plan'"}},
      {"a trailing underscore", [](CommandRegistry& r) { r.define("get_plan_", false, notAvailableHandler("x")); },
       {"malformed host command name 'get_plan_'"}},
      {"a space", [](CommandRegistry& r) { r.define("get plan", false, notAvailableHandler("x")); },
       {"malformed host command name 'get plan'"}},
      {"empty", [](CommandRegistry& r) { r.define("", false, notAvailableHandler("x")); },
       {"malformed host command name ''"}},
  };
  for (const Case& c : cases) {
    CommandRegistry registry;
    registry.define("get_plan", false, notAvailableHandler("get_plan"));
    c.registration(registry);
    // A sound name records no fault; each bad one records exactly one text naming it.
    EXPECT_EQ(registry.faults(), c.faults) << c.name;
    // Defining get_plan again with true leaves the first definition's flag in place.
    EXPECT_FALSE(registry.find("get_plan")->longRunning) << c.name << ": the first definition stays";
    // setHandler on an undefined name records a fault but adds no entry.
    EXPECT_EQ(registry.find("get_plna"), nullptr) << c.name;
  }
}

TEST(CommandRegistryFaults, TheHostsOwnRegistryHasNone) {
  // buildCommandRegistry must yield the same names, in the same order, as makeCommandRegistry.
  CommandRegistry registry = buildCommandRegistry();
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(registry.faults().empty()) << registry.faults().front();
  EXPECT_EQ(registry.names(), makeCommandRegistry().names());
}

// checkedRegistry must end the process when faults are present. EXPECT_DEATH matches the fault
// text against what the dying process writes to stderr.
TEST(CommandRegistryFaultsDeathTest, AFaultStopsTheHostBeforeItServes) {
  CommandRegistry faulty = buildCommandRegistry();
  // A handler for a name that was never defined.
  faulty.setHandler("get_plna", notAvailableHandler("get_plna"));
  EXPECT_DEATH(checkedRegistry(std::move(faulty)), "host command 'get_plna' has a handler but is not defined");
}

}  // namespace
}  // namespace tarvolen::host
