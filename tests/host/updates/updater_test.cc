#include "host/updates/updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/host/mock_update/mock_update.h"
#include "tests/host/temp_dir.h"

namespace tarvolen::host::updates {
namespace {

namespace fs = std::filesystem;
using testing::MockRelease;
using testing::MockUpdateServer;
using testing::UpdateScenario;

constexpr const char* kOldBytes = "old executable bytes\n";

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

InstallTarget fileTarget(const fs::path& file) { return InstallTarget{file, nullptr}; }

// A target folder holding the running program, executable by its owner.
struct InstalledCopy {
  testing::TempDir dir;
  fs::path file = dir / "Tarvolen.AppImage";
  InstalledCopy() {
    std::ofstream(file, std::ios::binary) << kOldBytes;
    ::chmod(file.c_str(), 0750);
  }
};

struct ProgressLog {
  std::vector<std::uint64_t> received;
  std::vector<std::optional<std::uint64_t>> totals;
  DownloadProgress callback() {
    return [this](std::uint64_t r, std::optional<std::uint64_t> t) {
      received.push_back(r);
      totals.push_back(t);
    };
  }
};

TEST(UpdaterCheckTest, OffersANewerVersionWithItsNotes) {
  MockUpdateServer server(UpdateScenario::Good);
  const Updater updater(server.service(), "1.3.9", fileTarget("/nowhere"));
  const auto offer = updater.check();
  ASSERT_TRUE(offer.has_value()) << offer.error();
  ASSERT_TRUE(offer->has_value());
  EXPECT_EQ((*offer)->version, "1.4.0");
  EXPECT_EQ((*offer)->notes, "## 1.4.0 · 2026-12-01\n- Faster weeks\n");
}

TEST(UpdaterCheckTest, NoOfferAtOrAboveTheManifestsVersion) {
  MockUpdateServer server(UpdateScenario::Good, MockRelease{.version = "1.10.0", .notes = std::nullopt});
  for (const char* running : {"1.10.0", "1.10.1", "2.0.0"}) {
    const auto offer = Updater(server.service(), running, fileTarget("/nowhere")).check();
    ASSERT_TRUE(offer.has_value()) << running << ": " << offer.error();
    EXPECT_FALSE(offer->has_value()) << running;
  }
  // Numeric, not text, order: 1.9.0 is older than 1.10.0.
  const auto offer = Updater(server.service(), "1.9.0", fileTarget("/nowhere")).check();
  ASSERT_TRUE(offer.has_value() && offer->has_value());
  EXPECT_EQ((*offer)->notes, std::nullopt);
}

TEST(UpdaterCheckTest, RefusesWhatItCannotTrust) {
  struct Case {
    const char* name;
    UpdateScenario scenario;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"manifest changed after signing", UpdateScenario::BadManifestSignature, std::string(kSignatureMismatchText)},
      {"signed by another key", UpdateScenario::WrongKeyId, std::string(kOtherKeyText)},
  };
  for (const auto& c : cases) {
    MockUpdateServer server(c.scenario);
    const auto offer = Updater(server.service(), "1.0.0", fileTarget("/nowhere")).check();
    ASSERT_FALSE(offer.has_value()) << c.name;
    EXPECT_EQ(offer.error(), c.error) << c.name;
  }
}

TEST(UpdaterCheckTest, GivesUpAtTheTimeOut) {
  MockUpdateServer server(UpdateScenario::Slow, MockRelease{.slowDelay = std::chrono::milliseconds(3000)});
  auto service = server.service();
  service.checkTimeout = std::chrono::milliseconds(300);
  const auto offer = Updater(service, "1.0.0", fileTarget("/nowhere")).check();
  ASSERT_FALSE(offer.has_value());
  EXPECT_TRUE(offer.error().starts_with("The update server couldn't be reached")) << offer.error();
}

TEST(UpdaterCheckTest, RefusesPlainHttpWithoutTheTestPolicyAndBadSetUps) {
  MockUpdateServer server(UpdateScenario::Good);
  auto plain = server.service();
  plain.transfer.loopbackHttp = false;
  auto noKey = server.service();
  noKey.publicKey = "not a key";
  auto noAddress = server.service();
  noAddress.manifestUrl.clear();
  for (const auto& [name, service, running] : std::vector<std::tuple<const char*, UpdateService, const char*>>{
           {"plain http", plain, "1.0.0"},
           {"unreadable key", noKey, "1.0.0"},
           {"no address", noAddress, "1.0.0"},
           {"development version", server.service(), "1.0.0-dev"}}) {
    const auto offer = Updater(service, running, fileTarget("/nowhere")).check();
    EXPECT_FALSE(offer.has_value()) << name;
  }
}

TEST(UpdaterInstallTest, ReplacesTheTargetAfterVerifyingAndReportsProgress) {
  const std::string package(300000, 'p');  // several chunks
  MockUpdateServer server(UpdateScenario::Good, MockRelease{.package = package});
  InstalledCopy copy;
  ProgressLog progress;
  const auto installed =
      Updater(server.service(), "1.3.0", fileTarget(copy.file)).install("1.4.0", progress.callback());
  ASSERT_TRUE(installed.has_value()) << installed.error();
  EXPECT_EQ(contents(copy.file), package);
  struct stat mode {};
  ASSERT_EQ(::stat(copy.file.c_str(), &mode), 0);
  EXPECT_EQ(mode.st_mode & 07777, 0750u);
  EXPECT_EQ(namesIn(copy.dir.path()), std::vector<std::string>{"Tarvolen.AppImage"});

  ASSERT_FALSE(progress.received.empty());
  EXPECT_TRUE(std::is_sorted(progress.received.begin(), progress.received.end()));
  EXPECT_EQ(progress.received.back(), 300000u);
  for (const auto& total : progress.totals) EXPECT_EQ(total, 300000u);
}

TEST(UpdaterInstallTest, AFailedInstallLeavesTheOldFileByteIdenticalAndNoLeftovers) {
  struct Case {
    const char* name;
    UpdateScenario scenario;
    std::string errorStart;
    int packageRequests;
  };
  const std::vector<Case> cases = {
      {"package changed after signing", UpdateScenario::BadPackageSignature, std::string(kSignatureMismatchText), 1},
      {"download cut short", UpdateScenario::TruncatedDownload, "The update could not be downloaded", 1},
      {"download longer than the manifest says", UpdateScenario::OversizedDownload, "The update could not be downloaded",
       1},
      {"manifest changed after signing", UpdateScenario::BadManifestSignature, std::string(kSignatureMismatchText), 0},
      {"signed by another key", UpdateScenario::WrongKeyId, std::string(kOtherKeyText), 0},
  };
  for (const auto& c : cases) {
    MockUpdateServer server(c.scenario, MockRelease{.package = std::string(100000, 'n')});
    InstalledCopy copy;
    const auto installed =
        Updater(server.service(), "1.3.0", fileTarget(copy.file)).install("1.4.0", DownloadProgress());
    ASSERT_FALSE(installed.has_value()) << c.name;
    EXPECT_TRUE(installed.error().starts_with(c.errorStart)) << c.name << ": " << installed.error();
    EXPECT_EQ(contents(copy.file), kOldBytes) << c.name;
    EXPECT_EQ(namesIn(copy.dir.path()), std::vector<std::string>{"Tarvolen.AppImage"}) << c.name;
    EXPECT_EQ(server.packageRequests(), c.packageRequests) << c.name;
  }
}

TEST(UpdaterInstallTest, RefusesBeforeDownloadingWhenThereIsNothingToInstallInto) {
  MockUpdateServer server(UpdateScenario::Good);
  InstalledCopy copy;
  struct Case {
    const char* name;
    InstallTarget target;
    const char* version;
    UpdateService service;
    std::string errorStart;
  };
  auto otherPlatform = server.service();
  otherPlatform.platform = "plan9-mips";
  const std::vector<Case> cases = {
      {"system-wide copy", InstallTarget{}, "1.4.0", server.service(), std::string(kNotSelfUpdatingText)},
      {"installer not built", InstallTarget{copy.file, std::make_shared<UnsupportedHandoff>()}, "1.4.0",
       server.service(), std::string(kHandoffMissingText)},
      {"version no longer offered", fileTarget(copy.file), "1.5.0", server.service(), "Tarvolen 1.5.0 is no longer"},
      {"not newer", fileTarget(copy.file), "1.3.0", server.service(), "Tarvolen 1.3.0 is not newer"},
      {"no package for this system", fileTarget(copy.file), "1.4.0", otherPlatform, "There is no Tarvolen 1.4.0"},
  };
  for (const auto& c : cases) {
    const auto installed = Updater(c.service, "1.3.0", c.target).install(c.version, DownloadProgress());
    ASSERT_FALSE(installed.has_value()) << c.name;
    EXPECT_TRUE(installed.error().starts_with(c.errorStart)) << c.name << ": " << installed.error();
  }
  EXPECT_EQ(server.packageRequests(), 0);
  EXPECT_EQ(contents(copy.file), kOldBytes);
}

}  // namespace
}  // namespace tarvolen::host::updates
