#pragma once
// A started host on a fresh temp data directory, with helpers to run commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/commands/command_runner.h"
#include "host/start_up.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host::testing {

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = startHost(dir_.path());
    ASSERT_TRUE(started) << started.error();
    state_ = std::move(*started);
  }

  // The result text, or "error: <text>".
  std::string run(std::string_view name, std::string_view args = "{}") {
    auto result = runCommand(*state_, name, args);
    return result ? *result : "error: " + result.error();
  }

  // Runs SQL directly on the connection (under the database lock).
  void sql(const std::string& script) {
    auto db = state_->db.lock();
    ASSERT_TRUE(db);
    auto ran = (*db)->exec(script);
    ASSERT_TRUE(ran) << ran.error();
  }

  std::string scalar(const std::string& query) {
    auto db = state_->db.lock();
    EXPECT_TRUE(db);
    auto statement = (*db)->prepare(query);
    EXPECT_TRUE(statement) << statement.error();
    if (!statement || !statement->step().value_or(false)) return "no row";
    return statement->columnText(0).value_or("NULL");
  }

  TempDir dir_;
  std::unique_ptr<AppState> state_;
};

}  // namespace tarvolen::host::testing
