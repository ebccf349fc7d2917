#pragma once
// A started host on a fresh data directory, a mock Garmin on loopback, and the
// host's commands registered against that mock.
#include <gtest/gtest.h>

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "core/json.h"
#include "host/commands/command_runner.h"
#include "host/commands/registry.h"
#include "host/garmin/garmin_commands.h"
#include "host/start_up.h"
#include "tests/host/mock_garmin/mock_garmin.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host::testing {

inline constexpr std::string_view kTestKey = "pk-7Hq2-personal-key";

class GarminTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = startHost(dir_.path());
    ASSERT_TRUE(started.has_value()) << started.error();
    state_ = std::move(*started);
    commands_ = makeCommandRegistry();
    garmin::registerGarminCommands(commands_, mock_.service());
  }

  // Runs a command as the page does; the JSON result or the error text. Every
  // error text is checked for the key and the token on the way.
  std::expected<Json, std::string> call(std::string_view name, const Json& args = Json::object()) {
    auto result = runRegisteredCommand(commands_, *state_, name, args.dump());
    const std::string text = result ? *result : result.error();
    EXPECT_EQ(text.find(kTestKey), std::string::npos) << name << " let the key out: " << text;
    EXPECT_EQ(text.find(kMockToken), std::string::npos) << name << " let the token out: " << text;
    if (!result) return std::unexpected(result.error());
    return Json::parse(*result, nullptr, false);
  }

  Json ok(std::string_view name, const Json& args = Json::object()) {
    auto result = call(name, args);
    EXPECT_TRUE(result.has_value()) << name << ": " << result.error();
    return result.value_or(Json());
  }

  std::string refused(std::string_view name, const Json& args = Json::object()) {
    auto result = call(name, args);
    EXPECT_FALSE(result.has_value()) << name << " was accepted: " << (result ? result->dump() : "");
    return result.has_value() ? std::string() : result.error();
  }

  // Stores the test key the way the user does (through the exchange).
  void storeKey() { ok("garmin_set_key", {{"key", std::string(kTestKey)}}); }

  template <typename Fn>
  auto withDb(Fn fn) {
    auto guard = state_->db.lock();
    if (!guard) std::abort();
    return fn(**guard);
  }

  void exec(std::string_view sql) {
    auto status = withDb([&](Database& db) { return db.exec(sql); });
    ASSERT_TRUE(status.has_value()) << status.error();
  }

  // The first column of the first row as text ("NULL", or "no row").
  std::string scalar(std::string_view query) {
    return withDb([&](Database& db) -> std::string {
      auto statement = db.prepare(query);
      if (!statement) return "error: " + statement.error();
      auto row = statement->step();
      if (!row || !*row) return "no row";
      return statement->columnText(0).value_or("NULL");
    });
  }

  MockGarmin mock_;
  TempDir dir_;
  std::unique_ptr<AppState> state_;
  CommandRegistry commands_;
};

}  // namespace tarvolen::host::testing
