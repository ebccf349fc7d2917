/*
 * Builds the plans and calls that the workspace tests share. seasonPlan and the block and race
 * helpers return plan JSON whose weeks are counted from the Monday kSeasonStart. WorkspaceCalls
 * owns one workspace and a function table registered against it, so every call goes through the
 * same table, by name, just as the workspace's functions are reached elsewhere. statelessCore is a
 * single dispatcher that holds no workspace, and the tests compare the workspace's answers with
 * its answers for the same inputs.
 */
#pragma once
// Plans, changes and calls shared by the workspace tests: a workspace behind
// its own function table, and the stateless dispatcher to compare it with.
#include <gtest/gtest.h>

#include <string>

#include "core/calendar/dates.h"
#include "core/dispatch/dispatcher.h"
#include "core/dispatch/function_table.h"
#include "core/json.h"
#include "core/workspace/workspace.h"
#include "core/workspace/workspace_functions.h"

namespace tarvolen::test_support {

// A Monday, so weekOf(i) is the Monday i weeks later: weekOf(2) is 2026-01-19.
inline constexpr const char* kSeasonStart = "2026-01-05";

inline std::string weekOf(int i) {
  return calendar::toIso(calendar::addWeeks(*calendar::parseDate(kSeasonStart), i));
}

// The block's name is its kind, a space, then its id, so block("b-2", "run", "speed", ...) is
// named "speed b-2". startWeek is a week index counted from kSeasonStart, and focus is only set
// when one is given.
inline Json block(const char* id, const char* lane, const char* kind, int startWeek, int weeks, double startKm,
                  double peakKm, Json focus = nullptr) {
  Json b{{"id", id},          {"lane", lane},         {"kind", kind},           {"name", std::string(kind) + " " + id},
         {"startWeek", weekOf(startWeek)}, {"weeks", weeks}, {"startKm", startKm}, {"peakKm", peakKm},
         {"cutbackEvery", 4}, {"cutbackFactor", 0.8}, {"overrides", Json::object()}};
  if (!focus.is_null()) b["focus"] = focus;
  return b;
}

inline Json race(const char* id, const char* name, const std::string& date, double metres) {
  return Json{{"id", id}, {"name", name}, {"date", date}, {"lane", "run"}, {"distanceM", metres}, {"priority", "A"}};
}

// A marathon chain, a 10K block, a cycling block beside them, races and a commute.
inline Json seasonPlan() {
  Json marathon{{"distance", "marathon"}};
  Json tenK{{"distance", "10k"}};
  // The marathon on Sunday 19 Jul falls in week 27, the taper's last week. The 10K on Sunday 1 Nov
  // falls in week 42, inside b-threshold.
  return Json{{"races", Json::array({race("r-m", "Spring marathon", "2026-07-19", 42195),
                                     race("r-10", "Autumn 10K", "2026-11-01", 10000)})},
              {"goals", Json::array()},
              {"blocks", Json::array({
                             block("b-base", "run", "base", 0, 8, 35, 50),
                             block("b-volume", "run", "volume", 8, 8, 50, 70, marathon),
                             block("b-build", "run", "build", 16, 10, 65, 85, marathon),
                             block("b-taper", "run", "taper", 26, 2, 50, 40, marathon),
                             block("b-recovery", "run", "recovery", 28, 2, 25, 25),
                             block("b-speed", "run", "speed", 30, 8, 40, 55, tenK),
                             block("b-threshold", "run", "threshold", 38, 8, 50, 60, tenK),
                             block("c-ride", "ride", "cycling", 30, 12, 80, 140),
                         })},
              {"commute", {{"kmPerWeek", 40}, {"exceptions", Json::object()}}}};
}

// A workspace reached through its own function table, as the dispatcher reaches its own.
struct WorkspaceCalls {
  workspace::Workspace ws;
  core::FunctionTable table;
  // Registers the workspace functions against this object's own ws, so every call made through the
  // table reads and changes that workspace.
  WorkspaceCalls() { core::registerWorkspaceFunctions(table, ws); }

  core::CallResult call(const std::string& name, const Json& args = Json::object()) {
    const core::CoreFunction* fn = table.find(name);
    // An unknown name gives an error result instead of a crash, so a wrong name shows up as a
    // failed call.
    if (fn == nullptr) return std::unexpected("no function " + name);
    return (*fn)(args);
  }
  Json ok(const std::string& name, const Json& args = Json::object()) {
    core::CallResult r = call(name, args);
    // Marks the test as failed but still returns a null Json, so the test can go on and report its
    // later checks.
    EXPECT_TRUE(r) << name << ": " << (r ? "" : r.error());
    return r ? *r : Json();
  }
  // The reply text of a function that writes its own text.
  std::string text(const std::string& name, const Json& args) {
    const core::CoreTextFunction* fn = table.findText(name);
    if (fn == nullptr) return "no text function " + name;
    core::TextResult r = (*fn)(args);
    // Errors come back as text with an "error: " prefix, so tests can compare them with the reply
    // text directly.
    return r ? *r : "error: " + r.error();
  }
};

inline const core::Dispatcher& statelessCore() {
  // A function-local static, built on first use and then shared by every test in the process.
  static const core::Dispatcher instance;
  return instance;
}

}  // namespace tarvolen::test_support
