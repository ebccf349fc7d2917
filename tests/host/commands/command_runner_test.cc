// The command boundary: every kind of unusable input answers its own text and
// changes nothing; handler exceptions become texts and poison a held lock;
// concurrent callers are served safely.
#include "host/commands/command_runner.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host/commands/json_text_checks.h"
#include "host/commands/registry.h"
#include "tests/host/host_fixture.h"

namespace tarvolen::host {
namespace {

using testing::HostFixture;

class CommandRunnerTest : public HostFixture {};

// The single stored setting lets the final get_settings show that none of the refused calls wrote
// or removed anything.
TEST_F(CommandRunnerTest, UnusableInputAnswersItsTextAndChangesNothing) {
  ASSERT_EQ(run("set_setting", R"({"key":"theme","value":"light"})"), "null");
  struct Case {
    std::string name;
    std::string command;
    std::string args;
    std::string expected;
  };
  // Each case is refused with a text of its own. "two values" shows that content after the first
  // JSON value is refused. "bytes after a NUL" shows that the whole string, at its full length, is
  // read, not stopping at the NUL. The nesting case is otherwise valid JSON: 300 opening brackets
  // against a 256-level limit.
  const std::vector<Case> cases = {
      {"unknown command", "drop_everything", "{}", "error: unknown command drop_everything"},
      {"missing key", "set_setting", R"({"key":"theme"})", "error: command set_setting missing required key value"},
      {"wrong type", "set_setting", R"({"key":"theme","value":1})",
       "error: invalid args `value` for command `set_setting`: expected a text, found the number 1"},
      {"list instead of object", "set_setting", R"(["theme","dark"])",
       "error: arguments of command set_setting must be a JSON object"},
      {"bare text", "set_setting", R"("theme")", "error: arguments of command set_setting must be a JSON object"},
      {"null", "set_setting", "null", "error: arguments of command set_setting must be a JSON object"},
      {"invalid JSON", "set_setting", R"({"key":"theme","value":"dark")",
       "error: arguments of command set_setting are not valid JSON"},
      {"empty text", "set_setting", "", "error: arguments of command set_setting are not valid JSON"},
      {"two values", "set_setting", R"({"key":"a","value":"b"} {})",
       "error: arguments of command set_setting are not valid JSON"},
      {"not UTF-8", "set_setting", "{\"key\":\"theme\",\"value\":\"dark\xff\"}",
       "error: arguments of command set_setting are not valid UTF-8 text"},
      {"UTF-16 surrogate as UTF-8", "set_setting", "{\"key\":\"theme\",\"value\":\"\xed\xa0\x80\"}",
       "error: arguments of command set_setting are not valid UTF-8 text"},
      {"nested too deep", "set_setting", "{\"key\":" + std::string(300, '[') + std::string(300, ']') + "}",
       "error: arguments of command set_setting are nested more than 256 levels deep"},
      {"command name not UTF-8", "set_\xc0setting", "{}", "error: the command name is not valid UTF-8 text"},
      {"bytes after a NUL", "set_setting", std::string(R"({"key":"a","value":"b"})") + '\0' + "garbage",
       "error: arguments of command set_setting are not valid JSON"},
  };
  // All cases run against the same state, one after another.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.command, c.args), c.expected) << c.name;
  }
  // Only the setting written at the start remains.
  EXPECT_EQ(run("get_settings"), R"({"theme":"light"})");
}

TEST_F(CommandRunnerTest, OversizedArgumentsAreRefusedBeforeReading) {
  // Valid JSON one byte over the cap.
  std::string args = R"({"key":"theme","value":")";
  // The filler length is the cap plus one, minus the 24-byte prefix and the 2 bytes of the closing
  // `"}`, which comes to kMaxArgsBytes - 25. The text then totals exactly one byte over the cap.
  args += std::string(kMaxArgsBytes + 1 - args.size() - 2, 'x');
  args += "\"}";
  ASSERT_EQ(args.size(), kMaxArgsBytes + 1);
  // The size check refuses the call, and the next line shows nothing was stored.
  EXPECT_EQ(run("set_setting", args), "error: arguments of command set_setting are larger than 64 MiB");
  // The fixture starts with no settings, as the round-trip test also expects.
  EXPECT_EQ(run("get_settings"), "{}");
}

TEST_F(CommandRunnerTest, BracketsInsideStringsDoNotCountAsNesting) {
  // The value is 300 '[', an escaped quote, then '{'. All of it sits inside a JSON string, so the
  // depth count must skip string contents and must not end the string at the escaped quote.
  // Otherwise the 300 brackets would pass the 256-level limit and be refused.
  const std::string value = std::string(300, '[') + "\\\"{";
  ASSERT_EQ(run("set_setting", R"({"key":"brackets","value":")" + value + "\"}"), "null");
  // The escape is stored as a plain quote and dumped back as \", so the answer repeats the sent
  // text exactly.
  EXPECT_EQ(run("get_settings"), R"({"brackets":")" + value + "\"}");
}

// Writing a key again replaces its value and keeps one entry per key. An empty value is stored as
// "".
TEST_F(CommandRunnerTest, SettingsRoundTripAndOverwrite) {
  EXPECT_EQ(run("get_settings"), "{}");
  EXPECT_EQ(run("set_setting", R"({"key":"theme","value":"blue"})"), "null");
  EXPECT_EQ(run("set_setting", R"({"key":"ref_time_s","value":""})"), "null");
  EXPECT_EQ(run("set_setting", R"({"key":"theme","value":"dark"})"), "null");
  // Hostile keys and values are stored as given.
  EXPECT_EQ(run("set_setting", R"({"key":"x'); DROP TABLE setting; --","value":"🏃 \"q\""})"), "null");
  // The answer is parsed and compared as JSON, so the order of keys in the text does not matter.
  const Json settings = Json::parse(run("get_settings"), nullptr, false);
  EXPECT_EQ(settings, Json::parse(R"({"theme":"dark","ref_time_s":"","x'); DROP TABLE setting; --":"🏃 \"q\""})"));
}

TEST_F(CommandRunnerTest, StoredTextThatIsNotUtf8IsShownNotFatal) {
  // A value written by something else with broken bytes must not end the process.
  sql("INSERT INTO setting (key, value) VALUES ('broken', CAST(X'6F6BFF' AS TEXT))");
  // The bytes before the broken one come back unchanged; the broken byte is answered as U+FFFD.
  EXPECT_EQ(run("get_settings"), "{\"broken\":\"ok\xEF\xBF\xBD\"}");
}

// Error texts quote parser complaints, stored ids and library messages; when
// those hold broken bytes the text still leaves as UTF-8, with U+FFFD in place.
TEST_F(CommandRunnerTest, ErrorTextsAreAlwaysUtf8) {
  // A goal whose id is not valid UTF-8 and whose data_json '{' is not valid JSON. get_plan must
  // fail on it and quote the id in its text.
  sql("INSERT INTO goal (id, plan_id, kind, data_json) VALUES (CAST(X'67FF31' AS TEXT), 1, 'race', '{')");
  // The full command table, plus a handler whose exception text ends in half of a two-byte
  // character.
  CommandRegistry registry = makeCommandRegistry();
  registry.define("explode", false, [](AppState&, const CommandArgs&) -> CommandResult {
    throw std::runtime_error("disk \xC3");
  });
  struct Case {
    const char* name;
    const char* command;
    std::string args;
    std::string expected;
  };
  const Case cases[] = {
      {"parser stopping inside a two-byte character", "save_activity_metrics",
       R"({"activityId":"a","version":1,"json":"\u00e9"})",
       "metrics are not JSON: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
       "parsing value - invalid literal; last read: '\xEF\xBF\xBD'"},
      {"stored goal id that is not UTF-8", "get_plan", "{}",
       "stored goal 'g\xEF\xBF\xBD" "1' cannot be read: not valid JSON"},
      {"exception text that is not UTF-8", "explode", "{}", "disk \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // runRegisteredCommand returns an expected value whose error carries no "error: " prefix,
    // unlike the text returned by run.
    auto result = runRegisteredCommand(registry, *state_, c.command, c.args);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error(), c.expected) << c.name;
    // Beyond the exact text, the result must be valid UTF-8 in its own right.
    EXPECT_TRUE(isValidUtf8(result.error())) << c.name;
  }
}

// The guard is still alive when the exception leaves the block, and every database command
// afterwards is expected to report the lock as poisoned.
TEST_F(CommandRunnerTest, PoisonedDatabaseLockFailsEveryDatabaseCommand) {
  try {
    auto db = state_->db.lock();
    throw std::runtime_error("crash inside");
  } catch (const std::runtime_error&) {
  }
  // A read and the reset both fail with the same text; the write after the loop does too.
  for (const char* command : {"get_settings", "reset_all_data"}) {
    EXPECT_EQ(run(command), "error: poisoned lock: another task failed inside") << command;
  }
  EXPECT_EQ(run("set_setting", R"({"key":"a","value":"b"})"), "error: poisoned lock: another task failed inside");
}

// The handler throws while it holds the db guard. The runner must answer with the exception's
// what() text, and the lock must be poisoned afterwards.
TEST_F(CommandRunnerTest, HandlerExceptionBecomesItsTextAndPoisonsTheHeldLock) {
  CommandRegistry registry;
  registry.define("explode", false, [](AppState& state, const CommandArgs&) -> CommandResult {
    auto db = state.db.lock();
    // A failed lock is returned as an error rather than thrown.
    if (!db) return std::unexpected(db.error());
    throw std::runtime_error("disk on fire");
  });
  // A thrown value that is not a std::exception has no text, so the answer names the command
  // instead.
  registry.define("explode_oddly", false, [](AppState&, const CommandArgs&) -> CommandResult { throw 42; });

  auto first = runRegisteredCommand(registry, *state_, "explode", "{}");
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error(), "disk on fire");
  auto odd = runRegisteredCommand(registry, *state_, "explode_oddly", "{}");
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.error(), "command explode_oddly failed with an unknown error");

  // The db lock is poisoned by the first handler's throw.
  EXPECT_EQ(run("get_settings"), "error: poisoned lock: another task failed inside");
  // state_->garmin was not held at the throw, so it is not poisoned.
  EXPECT_FALSE(state_->garmin.isPoisoned());
}

// Four threads each write 25 distinct keys and read after every write. Each thread counts failures
// only in its own element of failures, so the counters need no locking.
TEST_F(CommandRunnerTest, ConcurrentCallersAllGetServed) {
  constexpr int kThreads = 4;
  constexpr int kWrites = 25;
  std::vector<std::thread> threads;
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
        // runCommand answers an expected value; any error counts as a failure.
        if (!runCommand(*state_, "set_setting", R"({"key":")" + key + R"(","value":"v"})")) ++failures[t];
        if (!runCommand(*state_, "get_settings", "{}")) ++failures[t];
      }
    });
  }
  // Joined before the counters and the store are checked.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  // 4 × 25 = 100 keys, which shows that no write was lost.
  EXPECT_EQ(Json::parse(run("get_settings"), nullptr, false).size(), static_cast<std::size_t>(kThreads * kWrites));
}

// The table has 39 names, none repeated, in a fixed order: the first, the sixth (index 5) and the
// last are pinned.
TEST(CommandRegistryTest, EveryCommandIsRegisteredOnceInItsPlace) {
  const auto names = commandNames();
  ASSERT_EQ(names.size(), 39u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.front(), "import_strava_snapshot");
  EXPECT_EQ(names[5], "reset_all_data");
  EXPECT_EQ(names.back(), "import_activity_items");

  // These six are flagged long-running.
  for (const char* name : {"import_strava_snapshot", "garmin_sync", "garmin_fetch_files", "read_strava_export",
                           "read_import_file", "import_activity_items"}) {
    EXPECT_TRUE(isLongRunning(name)) << name;
  }
  // An unknown name answers false rather than failing.
  for (const char* name : {"get_settings", "reset_all_data", "garmin_status", "no_such_command"}) {
    EXPECT_FALSE(isLongRunning(name)) << name;
  }
}

// setHandler swaps only the handler. The name keeps its place in names() and its longRunning flag
// from define.
TEST(CommandRegistryTest, ReplacingAHandlerKeepsItsPlaceAndFlag) {
  CommandRegistry registry;
  registry.define("a", false, notAvailableHandler("a"));
  registry.define("b", true, notAvailableHandler("b"));
  registry.define("c", false, notAvailableHandler("c"));
  registry.setHandler("b", [](AppState&, const CommandArgs&) -> CommandResult { return Json(1); });
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(registry.find("b")->longRunning);

  // runRegisteredCommand needs a real AppState, so a host is started in a temporary folder.
  testing::TempDir dir;
  auto state = startHost(dir.path());
  ASSERT_TRUE(state);
  // Json(1) comes back as the text "1".
  EXPECT_EQ(runRegisteredCommand(registry, **state, "b", "{}"), "1");
  // "a" still has the handler from notAvailableHandler, which fails with that text.
  EXPECT_EQ(runRegisteredCommand(registry, **state, "a", "{}").error(), "a is not available in this version yet");
}

// The second arguments give common keys the wrong types. A command may refuse either set; it must
// never end the process.
TEST_F(CommandRunnerTest, EveryRegisteredCommandAnswersEmptyArgumentsWithoutCrashing) {
  // A sweep over the whole table: nothing a page sends may end the process.
  for (const auto& name : commandNames()) {
    if (name == "reset_all_data") continue;  // covered by its own tests
    for (const char* args : {"{}", R"({"key":[],"plan":1,"id":{},"today":null,"path":5})"}) {
      auto result = runCommand(*state_, name, args);
      // A successful answer must still be non-empty JSON text.
      if (result) EXPECT_FALSE(result->empty()) << name;
    }
  }
}

}  // namespace
}  // namespace tarvolen::host
