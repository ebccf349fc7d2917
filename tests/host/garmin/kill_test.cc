// A sync or a file download killed with SIGKILL at any point leaves a database
// whose activities are all from before or all from after the sync's write, and
// no half-written file under a name the store would list or read.
//
// The killed process is this test binary run again as a child: with the
// environment below set, ChildProcess.RunsOneCommand runs one command against
// the data directory and the parent's mock server, and the parent kills it
// while the mock holds an answer or after a chosen delay.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "host/files/activity_file_store.h"
#include "host/garmin/key_store.h"
#include "tests/host/garmin/garmin_fixture.h"

namespace tarvolen::host::testing {
namespace {

constexpr const char* kChildDir = "TARVOLEN_TEST_CHILD_DIR";
constexpr const char* kChildBase = "TARVOLEN_TEST_CHILD_BASE";
constexpr const char* kChildCommand = "TARVOLEN_TEST_CHILD_COMMAND";
constexpr const char* kChildArgs = "TARVOLEN_TEST_CHILD_ARGS";
constexpr const char* kChildCa = "TARVOLEN_TEST_CHILD_CA";

TEST(ChildProcess, RunsOneCommand) {
  const char* dir = std::getenv(kChildDir);
  if (dir == nullptr) GTEST_SKIP() << "only runs as the child of the kill tests";
  auto state = startHost(dir);
  if (!state) _exit(3);
  CommandRegistry commands = makeCommandRegistry();
  garmin::registerGarminCommands(commands,
                                 garmin::GarminService{std::getenv(kChildBase), std::getenv(kChildCa), {}});
  auto result = runRegisteredCommand(commands, **state, std::getenv(kChildCommand), std::getenv(kChildArgs));
  _exit(result ? 0 : 4);
}

Json activity(int id) {
  // Starts a minute apart, so every Strava row below has its own twin.
  const int minutes = id % 1440;
  char start[32];
  std::snprintf(start, sizeof start, "2026-03-%02d %02d:%02d:00", 1 + id / 1440, minutes / 60, minutes % 60);
  return {{"activityId", id}, {"startTimeLocal", start}, {"activityType", {{"typeKey", "running"}}},
          {"distance", 5000 + id}};
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetToBefore();
    ASSERT_TRUE(garmin::saveKey(dir_.path(), kTestKey).has_value());
  }

  // Before the sync: one Strava row that the sync merges away.
  void resetToBefore() {
    auto started = startHost(dir_.path());
    ASSERT_TRUE(started.has_value()) << started.error();
    auto reset = (*started)->db.lock().value()->exec(
        "DELETE FROM activity; INSERT INTO activity (id, start_local, sport_type, name, relative_effort, source) "
        "VALUES ('strava:1', '2026-03-01T00:05:00', 'Run', 'Twin', 33, 'strava-export')");
    ASSERT_TRUE(reset.has_value()) << reset.error();
  }

  // Starts the child on `command`; answers its pid.
  pid_t startChild(const char* command, const Json& args) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv(kChildDir, dir_.path().c_str(), 1);
      setenv(kChildBase, mock_.baseUrl().c_str(), 1);
      setenv(kChildCommand, command, 1);
      setenv(kChildArgs, args.dump().c_str(), 1);
      setenv(kChildCa, mockCertificateFile().c_str(), 1);
      execl("/proc/self/exe", "host_tests", "--gtest_filter=ChildProcess.RunsOneCommand", nullptr);
      _exit(5);
    }
    return pid;
  }

  // Kills the child (if still running) and reaps it; true when it was killed.
  bool kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
  }

  // The activity ids in the database, as the next start of the app sees them.
  std::string activityIds() {
    auto state = startHost(dir_.path());
    if (!state) return "cannot open: " + state.error();
    auto db = (*state)->db.lock();
    auto statement = (*db)->prepare("SELECT count(*), sum(id = 'strava:1'), "
                                    "(SELECT relative_effort FROM activity WHERE id = 'garmin:5') FROM activity");
    if (!statement || !statement->step().value_or(false)) return "no answer";
    return statement->columnText(0).value_or("") + "|" + statement->columnText(1).value_or("NULL") + "|" +
           statement->columnText(2).value_or("NULL");
  }

  MockGarmin mock_;
  TempDir dir_;
};

// 2,000 activities: large enough that the write takes a while.
void serveManyActivities(MockGarmin& mock, Gate* holdList = nullptr) {
  mock.route(std::string(kListPath), [holdList](const RecordedRequest& r) {
    if (holdList) holdList->wait();
    const int start = std::stoi(r.param("start"));
    Json page = Json::array();
    for (int i = start; i < 2000 && i < start + 100; ++i) page.push_back(activity(i));
    return MockReply{200, page.dump()};
  });
}

constexpr const char* kBefore = "1|1|NULL";
constexpr const char* kAfter = "2000|0|33.0";

TEST_F(KillTest, KilledWhileTheListIsFetchedLeavesTheDatabaseAsBefore) {
  Gate gate;
  serveManyActivities(mock_, &gate);
  const pid_t child = startChild("garmin_sync", {{"full", true}, {"today", "2026-03-10"}});
  ASSERT_TRUE(gate.awaitArrival());
  EXPECT_TRUE(kill(child));
  gate.open();
  EXPECT_EQ(activityIds(), kBefore);
}

TEST_F(KillTest, KilledWhileHealthIsFetchedKeepsEveryWrittenActivity) {
  serveManyActivities(mock_);
  Gate gate;
  mock_.route(std::string(kHrvPrefix), [&](const RecordedRequest&) {
    gate.wait();
    return MockReply{200, R"({"hrvSummaries":[]})"};
  });
  const pid_t child = startChild("garmin_sync", {{"full", true}, {"today", "2026-03-10"}});
  ASSERT_TRUE(gate.awaitArrival());
  EXPECT_TRUE(kill(child));
  gate.open();
  EXPECT_EQ(activityIds(), kAfter);
}

TEST_F(KillTest, KilledAtAnyMomentOfTheWriteLeavesBeforeOrAfter) {
  // The kill comes a chosen time after the last list page left the mock, so
  // it lands before, inside or after the child's write transaction (which
  // takes about 150-250 ms here for 2,000 rows).
  std::atomic<bool> lastPageSent{false};
  mock_.route(std::string(kListPath), [&](const RecordedRequest& r) {
    const int start = std::stoi(r.param("start"));
    Json page = Json::array();
    for (int i = start; i < 2000 && i < start + 100; ++i) page.push_back(activity(i));
    if (start == 1900) lastPageSent = true;
    return MockReply{200, page.dump()};
  });
  for (int delayMs : {0, 10, 30, 60, 100, 150, 200, 250, 400}) {
    resetToBefore();
    lastPageSent = false;
    const pid_t child = startChild("garmin_sync", {{"full", true}, {"today", "2026-03-10"}});
    for (int waited = 0; !lastPageSent && waited < 30000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(lastPageSent);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child);
    const std::string ids = activityIds();
    EXPECT_TRUE(ids == kBefore || ids == kAfter) << "killed " << delayMs << " ms after the list: " << ids;
  }
}

TEST_F(KillTest, KilledDownloadsLeaveNoFileThatIsListedOrReadHalfWritten) {
  auto state = startHost(dir_.path());
  ASSERT_TRUE(state.has_value());
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE((*state)->db.lock().value()->exec(
        "INSERT INTO activity (id, start_local, sport_type, name, source) VALUES ('garmin:" + std::to_string(i) +
        "', '2026-03-0" + std::to_string(i) + "', 'Run', 'r', 'garmin')").has_value());
  }
  // 6 MiB FIT files whose every byte is known.
  auto fileOf = [](const std::string& number) {
    std::string file("\x0e\x20\x00\x00\x00\x00\x00\x00.FIT", 12);
    file.append(6u << 20, static_cast<char>('a' + number[0] % 26));
    return file;
  };
  mock_.route(std::string(kDownloadPrefix), [&](const RecordedRequest& r) {
    return MockReply{200, fileOf(r.path.substr(kDownloadPrefix.size())), "application/octet-stream"};
  });
  for (int delayMs : {30, 90, 150, 250, 400, 700}) {
    const pid_t child = startChild("garmin_fetch_files", {{"today", "2026-03-10"}, {"max", 6}});
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child);
    for (const std::string& id : files::storedActivityFileIds(dir_.path())) {
      const auto bytes = files::readStoredActivityFile(dir_.path(), id);
      ASSERT_TRUE(bytes.has_value()) << id;
      EXPECT_TRUE(*bytes == fileOf(id.substr(7))) << id << " is not whole after a kill at " << delayMs << " ms";
    }
  }
}

}  // namespace
}  // namespace tarvolen::host::testing
