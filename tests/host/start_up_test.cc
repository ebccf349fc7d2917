// Start-up: the data directory is created with its parents; a directory that
// cannot be created or a file that is not a database stops start-up.
#include "host/start_up.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#if defined(__unix__)
#include <sys/stat.h>
#endif

#include "host/data_dir.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host {
namespace {

TEST(StartUpTest, CreatesMissingParentsAndTheDatabase) {
  testing::TempDir dir;
  const auto dataDir = dir / "a" / "b" / "app.tarvolen.desktop";
  auto state = startHost(dataDir);
  ASSERT_TRUE(state) << state.error();
  EXPECT_EQ((*state)->dataDir, dataDir);
  EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "tarvolen.sqlite3"));
}

TEST(StartUpTest, FailuresStopStartUp) {
  testing::TempDir dir;
  std::ofstream(dir / "occupied") << "a file where the folder should be";
  std::filesystem::create_directories(dir / "corrupt");
  std::ofstream(dir / "corrupt" / "tarvolen.sqlite3") << std::string(4096, 'x');

  struct Case {
    const char* name;
    std::filesystem::path dataDir;
    std::string expectedPart;
  };
  const Case cases[] = {
      {"file in place of the directory", dir / "occupied", "could not be created"},
      {"file in place of a parent", dir / "occupied" / "child", "could not be created"},
      {"not a database", dir / "corrupt", "file is not a database"},
  };
  for (const Case& c : cases) {
    auto state = startHost(c.dataDir);
    ASSERT_FALSE(state) << c.name;
    EXPECT_NE(state.error().find(c.expectedPart), std::string::npos) << c.name << ": " << state.error();
  }
}

#if defined(__unix__)
// The data folder will hold the Garmin key and health data: a new folder and a
// new database are private to the user whatever the umask; folders and files
// that already exist keep the modes the user gave them.
TEST(StartUpTest, NewDataFolderAndDatabaseArePrivateExistingOnesKeepTheirModes) {
  testing::TempDir dir;
  const mode_t oldMask = umask(022);
  const auto modeOf = [](const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0u;
  };
  const auto parent = dir / "share";
  const auto dataDir = parent / "app.tarvolen.desktop";
  {
    auto state = startHost(dataDir);
    ASSERT_TRUE(state) << state.error();
  }
  EXPECT_EQ(modeOf(dataDir), 0700u);
  EXPECT_EQ(modeOf(dataDir / "tarvolen.sqlite3"), 0600u);
  EXPECT_EQ(modeOf(parent), 0755u);  // an ordinary folder, as the umask makes it

  const auto shared = dir / "shared";
  std::filesystem::create_directories(shared);
  ::chmod(shared.c_str(), 0750);
  std::ofstream(shared / "tarvolen.sqlite3").close();
  ::chmod((shared / "tarvolen.sqlite3").c_str(), 0640);
  ::chmod(dataDir.c_str(), 0750);
  for (const auto& existing : {shared, dataDir}) {
    auto state = startHost(existing);
    ASSERT_TRUE(state) << state.error();
    EXPECT_EQ(modeOf(existing), 0750u) << existing;
  }
  EXPECT_EQ(modeOf(shared / "tarvolen.sqlite3"), 0640u);
  umask(oldMask);
}
#endif

#if defined(__linux__)
// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeOrFallsBackToHome) {
  ScopedEnv home("HOME", "/home/runner");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(defaultDataDirectory(), std::filesystem::path("/data/xdg/app.tarvolen.desktop"));
  }
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(defaultDataDirectory(), std::filesystem::path("/home/runner/.local/share/app.tarvolen.desktop"));
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_FALSE(defaultDataDirectory());
}
#endif

}  // namespace
}  // namespace tarvolen::host
