#pragma once
// A freshly started host on a new database in a temp dir, with helpers to run
// commands as the page does and to reach the database directly.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "core/json.h"
#include "host/commands/command_runner.h"
#include "host/start_up.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host::testing {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = startHost(dir_.path());
    ASSERT_TRUE(started.has_value()) << started.error();
    state_ = std::move(*started);
  }

  // Runs a command with `args` and returns its JSON result or its error text.
  std::expected<Json, std::string> call(std::string_view name, const Json& args = Json::object()) {
    auto result = runCommand(*state_, name, args.dump());
    if (!result) return std::unexpected(result.error());
    return Json::parse(*result, nullptr, false);
  }

  // Runs a command that must succeed and returns its result.
  Json ok(std::string_view name, const Json& args = Json::object()) {
    auto result = call(name, args);
    EXPECT_TRUE(result.has_value()) << name << ": " << result.error();
    return result.value_or(Json());
  }

  // The error text of a command that must fail.
  std::string refused(std::string_view name, const Json& args) {
    auto result = call(name, args);
    EXPECT_FALSE(result.has_value()) << name << " was accepted: " << args.dump();
    return result.has_value() ? std::string() : result.error();
  }

  // Calls fn(database) holding the database lock.
  template <typename Fn>
  auto withDb(Fn fn) {
    auto guard = state_->db.lock();
    if (!guard) std::abort();
    return fn(**guard);
  }

  // Runs fixed SQL directly, to plant damaged rows the commands would refuse.
  void exec(std::string_view sql) {
    auto status = withDb([&](Database& db) { return db.exec(sql); });
    ASSERT_TRUE(status.has_value()) << status.error();
  }

  TempDir dir_;
  std::unique_ptr<AppState> state_;
};

}  // namespace tarvolen::host::testing
