#include "host/updates/update_operations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "tests/host/mock_update/mock_update.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host::updates {
namespace {

using testing::MockRelease;
using testing::MockUpdateServer;
using testing::UpdateScenario;

TEST(UpdateOperationsTest, AnswersThePagesShapes) {
  MockUpdateServer server(UpdateScenario::Good, MockRelease{.notes = std::nullopt, .package = "new"});
  testing::TempDir dir;
  const auto file = dir / "tarvolen";
  std::ofstream(file) << "old";
  UpdateOperations ops(Updater(server.service(), "1.0.0", InstallTarget{file, nullptr}));

  const auto offer = ops.run("checkForUpdate", Json::object());
  ASSERT_TRUE(offer.has_value()) << offer.error();
  EXPECT_EQ(offer->dump(), R"({"version":"1.4.0","notes":null})");
  EXPECT_EQ(ops.run("updateProgress", Json::object())->dump(), "null");

  const auto missing = ops.run("installUpdate", Json::object());
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "Which version to install was not given.");

  const auto installed = ops.run("installUpdate", Json{{"version", "1.4.0"}});
  ASSERT_TRUE(installed.has_value()) << installed.error();
  EXPECT_EQ(installed->dump(), "null");
  EXPECT_EQ(ops.run("updateProgress", Json::object())->dump(), "null");
  EXPECT_FALSE(ops.run("restart", Json::object()).has_value());
}

TEST(UpdateOperationsTest, OneInstallAtATimeWithProgressWhileItRuns) {
  // The manifest answer waits, holding the first install in progress.
  MockUpdateServer server(UpdateScenario::Slow, MockRelease{.slowDelay = std::chrono::milliseconds(1500)});
  testing::TempDir dir;
  const auto file = dir / "tarvolen";
  std::ofstream(file) << "old";
  UpdateOperations ops(Updater(server.service(), "1.0.0", InstallTarget{file, nullptr}));

  auto first = std::async(std::launch::async, [&] { return ops.run("installUpdate", Json{{"version", "1.4.0"}}); });
  // Wait until the first install has registered itself.
  for (int i = 0; i < 200 && ops.run("updateProgress", Json::object())->is_null(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(ops.run("updateProgress", Json::object())->dump(), R"({"received":0,"total":null})");
  const auto second = ops.run("installUpdate", Json{{"version", "1.4.0"}});
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error(), "An update is already being installed.");

  const auto done = first.get();
  EXPECT_TRUE(done.has_value()) << done.error();
  EXPECT_EQ(ops.run("updateProgress", Json::object())->dump(), "null");
}

}  // namespace
}  // namespace tarvolen::host::updates
