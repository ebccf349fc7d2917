// The activity files the workspace holds: the activity-detail functions given
// an activity id answer exactly what they answer given the decoded file, on
// the shared table (also run against core.wasm by
// tests/wasm/opened_activities.test.mjs); and which files are held.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/base64_bytes.h"
#include "core/dispatch/dispatcher.h"
#include "core/json.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::core {
namespace {

// Reads a fixture file by name through the shared fixture helper and encodes it as base64, the
// form the dispatcher's `bytes` argument takes in every open and decode call here.
std::string fixtureBase64(const std::string& file) {
  return decoding::encodeBase64(testing::readActivityFixture(file));
}

// Records a non-fatal failure with the function name and its error text, then hands back a null
// Json so the test keeps going and the later expectations fail on their own.
Json okOf(const Dispatcher& core, const std::string& fn, const Json& args) {
  CallResult r = core.call(fn, args);
  EXPECT_TRUE(r) << fn << ": " << (r ? "" : r.error());
  return r ? *r : Json();
}

// The case table sits in the workspace folder beside the cases folder set at build time. Parsing
// runs with exceptions off, so an unreadable or malformed file gives a non-array value, fails the
// expectation, and becomes an empty array that the test then stops on.
Json openedCases() {
  std::ifstream in(std::string(TARVOLEN_CASES_DIR) + "/../workspace/opened_activity_cases.json");
  std::stringstream text;
  text << in.rdbuf();
  Json cases = Json::parse(text.str(), nullptr, false);
  EXPECT_TRUE(cases.is_array()) << "cannot read opened_activity_cases.json";
  return cases.is_array() ? cases : Json::array();
}

// Each case opens one fixture; each of its calls is made twice, with the
// activity id and with the decoded file's samples or the file itself, and the
// two reply texts must be the same.
TEST(OpenedActivities, AnswerAsTheDecodedFileDoes) {
  Json cases = openedCases();
  ASSERT_FALSE(cases.empty());
  const Dispatcher core;
  for (const Json& c : cases) {
    const std::string name = c["name"];
    const std::string id = c["id"];
    const std::string bytes = fixtureBase64(c["file"]);
    Json decoded = okOf(core, "decodeActivityFile", Json{{"bytes", bytes}});
    Json opened = okOf(core, "workspaceOpenActivity", Json{{"id", id}, {"bytes", bytes}});
    // The open reply reports how many records it read, so opening and decoding the same bytes must
    // agree on the number of samples.
    EXPECT_EQ(opened["records"], decoded["records"].size()) << name;
    for (const Json& call : c["calls"]) {
      const std::string fn = call["fn"];
      // `held` names the opened file by id, while `given` carries the same case arguments plus
      // what the decoder returned: the record list when the case takes samples, otherwise the
      // whole decoded object.
      Json held = call["args"];
      held["activityId"] = id;
      Json given = call["args"];
      if (call["takes"] == "samples") {
        given["samples"] = decoded["records"];
      } else {
        given["file"] = decoded;
      }
      // callText is used on both sides so the comparison covers the full reply text, including key
      // order and number formatting, not just parsed values.
      std::string heldReply = core.callText(fn, held.dump());
      // A prefix test on the id-form reply: without it, two identical error replies would also
      // pass the equality below. The reply is cut to 300 characters in the message.
      EXPECT_EQ(heldReply.rfind("{\"ok\":", 0), 0u) << name << ", " << fn << ": " << heldReply.substr(0, 300);
      EXPECT_EQ(heldReply, core.callText(fn, given.dump())) << name << ", " << fn;
    }
  }
}

// A small FIT run of three records (as in the activity-file cases).
constexpr const char* kSmallRun =
    "DhAICG0AAAAuRklUAABAAAAUAAX9BIYDAQIFBIYGAoQCAoQAHsqaO3gAAAAAuAsoCgCCypo7fSR3AADqCzIKAObKmjuCEO8AAP4LQQpBAAASAAMF"
    "AQAJBIYHBIYBARDvAABADQMAQgAAIgAC/QSGBQSGAkrLmjta2Zo7AAA=";

// A failed open returns the text "failed" instead of throwing, so an expectation on the reply
// shows the failure as a value.
Json open(const Dispatcher& core, const std::string& id, const std::string& bytes = kSmallRun) {
  return core.call("workspaceOpenActivity", Json{{"id", id}, {"bytes", bytes}}).value_or(Json("failed"));
}

// An id counts as held when kmSplits accepts it alone; an id that is not held is refused with "is
// not open", as the refusal table below shows.
bool isOpen(const Dispatcher& core, const std::string& id) {
  return core.call("kmSplits", Json{{"activityId", id}}).has_value();
}

TEST(OpenedActivities, OpeningAnswersCountsAndNeedsNoLoad) {
  const Dispatcher core;
  EXPECT_EQ(open(core, "garmin:1"),
            (Json{{"id", "garmin:1"}, {"records", 3}, {"laps", 0}, {"messages", Json::array()}}));
  // A load replaces the shell's data; the files opened stay.
  okOf(core, "workspaceLoad",
       Json{{"today", "2026-01-07"},
            {"plan",
             {{"races", Json::array()},
              {"goals", Json::array()},
              {"blocks", Json::array()},
              {"commute", {{"kmPerWeek", 0}, {"exceptions", Json::object()}}}}}});
  EXPECT_TRUE(isOpen(core, "garmin:1"));
}

// At most four files are held, and reopening an id makes it the newest. Trace: a, b, c, d held;
// reopening a gives the order b, c, d, a; opening e then drops b, the oldest.
TEST(OpenedActivities, KeepTheLastFourOpened) {
  const Dispatcher core;
  for (const char* id : {"a", "b", "c", "d"}) open(core, id);
  open(core, "a");  // opened again: now the newest
  open(core, "e");  // makes way: b, the oldest opened
  EXPECT_FALSE(isOpen(core, "b"));
  for (const char* id : {"a", "c", "d", "e"}) EXPECT_TRUE(isOpen(core, id)) << id;
}

TEST(OpenedActivities, AFileThatCannotBeReadDropsWhatWasHeldUnderItsId) {
  const Dispatcher core;
  open(core, "garmin:1");
  open(core, "garmin:2");
  // These bytes are valid base64, so the call gets past the base64 check and fails at the file
  // decoder instead, with a different error from "bytes must be base64 text".
  CallResult failed = core.call("workspaceOpenActivity", Json{{"id", "garmin:1"}, {"bytes", "bm90IGEgZmlsZQ=="}});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "not a FIT, GPX or TCX file");
  // The failed reopen drops the file held under garmin:1, but garmin:2 stays held.
  EXPECT_FALSE(isOpen(core, "garmin:1"));
  EXPECT_TRUE(isOpen(core, "garmin:2"));
}

TEST(OpenedActivities, RefuseUnopenedIdsAndAmbiguousArguments) {
  const Dispatcher core;
  open(core, "garmin:1");
  const Json session{{"id", "s"}, {"date", "2021-09-08"}, {"plannedDate", "2021-09-08"}, {"sport", "run"},
                     {"type", "easy"}, {"title", "s"}, {"km", 1}, {"durationS", 300}, {"load", 10}};
  const Json activity{{"id", "garmin:1"}, {"startLocal", "2021-09-08T02:47:10"}, {"sourceSportType", "Run"},
                      {"name", "a"}, {"distanceM", 612}, {"movingTimeS", 200}};
  struct Row {
    const char* fn;
    Json args;
    const char* error;
  };
  // Each row must fail with exactly this text. The rows show that kmSplits without an id wants
  // `samples`, and that an id given together with `samples` or `file` is refused. They also show
  // that workspaceOpenActivity checks `id` before `bytes`.
  const Row rows[] = {
      {"kmSplits", {{"activityId", "garmin:9"}}, "activity garmin:9 is not open"},
      {"runTrace", {{"activityId", "garmin:9"}}, "activity garmin:9 is not open"},
      {"paceZoneSeconds", {{"activityId", "garmin:9"}, {"vdot", 50}}, "activity garmin:9 is not open"},
      {"compareRun", {{"activityId", "garmin:9"}, {"session", session}, {"activity", activity}, {"vdot", 50}},
       "activity garmin:9 is not open"},
      {"activityDetail", {{"activityId", "garmin:9"}, {"activity", activity}, {"vdot", 50}, {"hasFile", true}},
       "activity garmin:9 is not open"},
      {"kmSplits", {{"activityId", "garmin:1"}, {"samples", Json::array()}},
       "give `samples` or `activityId`, not both"},
      {"compareRun",
       {{"activityId", "garmin:1"}, {"file", Json::object()}, {"session", session}, {"activity", activity}, {"vdot", 50}},
       "give `file` or `activityId`, not both"},
      {"runTrace", {{"activityId", 7}}, "activityId must be a text"},
      {"kmSplits", Json::object(), "missing field `samples`"},
      {"workspaceOpenActivity", {{"bytes", kSmallRun}}, "id must be a text"},
      {"workspaceOpenActivity", {{"id", "x"}}, "bytes must be a text"},
      {"workspaceOpenActivity", {{"id", "x"}, {"bytes", "!"}}, "bytes must be base64 text"},
  };
  for (const Row& row : rows) {
    CallResult r = core.call(row.fn, row.args);
    // ASSERT stops the test at the first row that succeeds, since calling error() on a success
    // would make no sense.
    ASSERT_FALSE(r) << row.fn << " " << row.args.dump();
    EXPECT_EQ(r.error(), row.error) << row.fn << " " << row.args.dump();
  }
}

}  // namespace
}  // namespace tarvolen::core
