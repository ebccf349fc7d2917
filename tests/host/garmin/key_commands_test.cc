// garmin_set_key, garmin_clear_key, garmin_status and the key file: trimming,
// file modes, refusals that keep the stored key, the legacy import.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/garmin/key_store.h"
#include "tests/host/garmin/garmin_fixture.h"

namespace tarvolen::host::testing {
namespace {

// Reads the whole file as bytes; a missing file reads as an empty string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates any missing parent directories first, so a key can be put under a fresh home tree.
void writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Sets HOME for one test and puts the old value back.
class HomeOverride {
 public:
  // Tests that expect no key or keySource "settings" pass nullptr, so no legacy key file under the
  // real home can be imported.
  explicit HomeOverride(const char* home) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    if (home) {
      setenv("HOME", home, 1);
    } else {
      unsetenv("HOME");
    }
  }
  // Restores the saved HOME, or unsets it when there was none before.
  ~HomeOverride() {
    if (old_) {
      setenv("HOME", old_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }

 private:
  std::optional<std::string> old_;
};

class KeyCommandsTest : public GarminTest {
 protected:
  // The key file sits directly in the data directory, next to the database.
  std::filesystem::path keyFile() const { return dir_ / "garmin_key"; }
};

TEST_F(KeyCommandsTest, AKeyWithBlanksIsCheckedAndStoredTrimmedAndPrivate) {
  HomeOverride home(nullptr);
  // Leading blanks and a trailing CR/LF must be trimmed before the exchange and before the file is
  // written.
  ok("garmin_set_key", {{"key", "  \t" + std::string(kTestKey) + "\r\n"}});

  EXPECT_EQ(fileText(keyFile()), kTestKey);
  struct stat info {};
  ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
  // Only the owner may read or write the key file, and no temporary ".part" file is left behind.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "garmin_key.part"));

  const auto exchanges = mock_.requestsTo(kTokenPath);
  ASSERT_EQ(exchanges.size(), 1u);
  EXPECT_EQ(exchanges[0].method, "POST");
  // The exchange is a POST that sends the trimmed key in the Authorization header.
  EXPECT_EQ(exchanges[0].authorization, "ApiKey pk-7Hq2-personal-key");
  EXPECT_EQ(exchanges[0].accept, "*/*");
  EXPECT_EQ(exchanges[0].userAgent, "Tarvolen (desktop)");

  EXPECT_EQ(ok("garmin_status").dump(),
            R"({"hasKey":true,"keySource":"settings","lastSync":null,"syncOnStart":true})");
  // The key never reaches the database.
  EXPECT_EQ(scalar("SELECT count(*) FROM setting"), "0");
}

TEST_F(KeyCommandsTest, ABlankKeyIsRefusedWithoutGoingOnline) {
  // No key is stored in this fixture, so an empty request log proves the blank key was refused
  // before going online.
  EXPECT_EQ(refused("garmin_set_key", {{"key", " \n "}}), "Paste your Garmin personal API key first.");
  EXPECT_TRUE(mock_.requests().empty());
  EXPECT_EQ(refused("garmin_set_key", Json::object()), "command garmin_set_key missing required key key");
}

TEST_F(KeyCommandsTest, ARefusedKeyLeavesTheStoredKeyAsItWas) {
  writeText(keyFile(), "old-key");
  // Both 401 and 403 give the same message, and the old key file is left byte for byte.
  for (int status : {401, 403}) {
    mock_.route(std::string(kTokenPath), [status](const RecordedRequest&) { return MockReply{status, "{}"}; });
    EXPECT_EQ(refused("garmin_set_key", {{"key", "new-key"}}),
              "Garmin refused the key: it is incorrect, expired or revoked. Create a new one in Garmin Connect → "
              "Settings → Personal API token.")
        << status;
    EXPECT_EQ(fileText(keyFile()), "old-key");
  }
}

TEST_F(KeyCommandsTest, ClearingRemovesTheKeyAndAMissingKeyIsFine) {
  HomeOverride home(nullptr);
  storeKey();
  EXPECT_EQ(ok("garmin_clear_key"), Json(nullptr));
  EXPECT_FALSE(std::filesystem::exists(keyFile()));
  // Clearing again with no key file still answers null, not an error.
  EXPECT_EQ(ok("garmin_clear_key"), Json(nullptr));
  EXPECT_EQ(ok("garmin_status").dump(), R"({"hasKey":false,"keySource":null,"lastSync":null,"syncOnStart":true})");
}

TEST_F(KeyCommandsTest, AnEmptyKeyFileCountsAsNoKey) {
  HomeOverride home(nullptr);
  // A file holding only whitespace is treated as no key.
  writeText(keyFile(), " \n");
  EXPECT_EQ(ok("garmin_status")["hasKey"], false);
}

TEST_F(KeyCommandsTest, TheLegacyKeyIsImportedOnceAndThenComesFromTheKeyFile) {
  TempDir home;
  // The legacy key sits under HOME with blanks around it; the first status imports it, trimmed,
  // into the key file.
  writeText(home / ".config/tarvolen/garmin_token", "  legacy-key-9\n");
  HomeOverride override(home.path().c_str());

  EXPECT_EQ(ok("garmin_status").dump(),
            R"({"hasKey":true,"keySource":"imported from ~/.config/tarvolen","lastSync":null,"syncOnStart":true})");
  EXPECT_EQ(fileText(keyFile()), "legacy-key-9");
  // After the import, the source is reported as the key file, the way a key set in Settings is.
  EXPECT_EQ(ok("garmin_status")["keySource"], "settings");
}

TEST_F(KeyCommandsTest, StatusReadsLastSyncAndSyncOnStartFromTheSettings) {
  HomeOverride home(nullptr);
  struct Case {
    const char* syncOnStart;  // nullptr: unset
    bool expected;
  };
  // Only the exact value "0" turns sync-on-start off; unset, empty, "00" and "no" all count as on.
  const Case cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"", true}, {"00", true}, {"no", true}};
  exec("INSERT INTO setting (key, value) VALUES ('garmin_last_sync', '2026-03-04')");
  for (const Case& c : cases) {
    exec("DELETE FROM setting WHERE key = 'garmin_sync_on_start'");
    if (c.syncOnStart) {
      ok("set_setting", {{"key", "garmin_sync_on_start"}, {"value", c.syncOnStart}});
    }
    const Json status = ok("garmin_status");
    EXPECT_EQ(status["syncOnStart"], c.expected) << (c.syncOnStart ? c.syncOnStart : "unset");
    EXPECT_EQ(status["lastSync"], "2026-03-04");
  }
}

}  // namespace
}  // namespace tarvolen::host::testing
