// The export archive kept open between import commands: reused while the file
// is unchanged, opened anew when it changed or another one is asked for, let
// go when idle, and lent to one caller at a time.
#include "host/files/zip_archive_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/files/zip_fixture.h"
#include "tests/host/imports/import_fixture.h"

namespace tarvolen::host::testing {
namespace {

using files::ZipArchive;
using files::ZipArchiveCache;
using namespace std::chrono_literals;

std::string entryOf(const ZipArchive& archive, const std::string& name) {
  const auto index = archive.find(name);
  if (!index) return "<no entry>";
  auto bytes = archive.read(*index);
  return bytes ? *bytes : "<" + bytes.error().text + ">";
}

std::string readThrough(ZipArchiveCache& cache, const std::filesystem::path& path, const std::string& name) {
  auto lease = cache.open(path);
  if (!lease) return "<" + lease.error().text + ">";
  return entryOf(lease->archive(), name);
}

class ZipArchiveCacheTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::filesystem::path zipA_ = dir_ / "a.zip";
  std::filesystem::path zipB_ = dir_ / "b.zip";
};

TEST_F(ZipArchiveCacheTest, TheSameUnchangedFileIsServedFromTheHeldArchive) {
  ZipArchiveCache cache;
  writeFile(zipA_, zipOf({{"1.fit", "first"}}));
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "first");
  EXPECT_EQ(cache.heldPath(), std::filesystem::canonical(zipA_));
  // New content of the same size with the old time put back: by its key the
  // file has not changed, so what is held answers. This shows the archive
  // is not opened again for each read.
  const auto modified = std::filesystem::last_write_time(zipA_);
  const auto size = std::filesystem::file_size(zipA_);
  writeFile(zipA_, zipOf({{"1.fit", "other"}}));
  ASSERT_EQ(std::filesystem::file_size(zipA_), size);
  std::filesystem::last_write_time(zipA_, modified);
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "first");
  // Reached through another spelling of the same path, it is the same file.
  EXPECT_EQ(readThrough(cache, dir_ / "." / "a.zip", "1.fit"), "first");
}

TEST_F(ZipArchiveCacheTest, AnotherArchiveReplacesTheHeldOne) {
  ZipArchiveCache cache;
  writeFile(zipA_, zipOf({{"1.fit", "from a"}}));
  writeFile(zipB_, zipOf({{"1.fit", "from b"}}));
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "from a");
  {
    auto lease = cache.open(zipB_);
    ASSERT_TRUE(lease);
    // Asking for b let a go at once, not only when b comes back.
    EXPECT_EQ(cache.heldPath(), std::nullopt);
    EXPECT_EQ(entryOf(lease->archive(), "1.fit"), "from b");
  }
  EXPECT_EQ(cache.heldPath(), std::filesystem::canonical(zipB_));
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "from a");
}

TEST_F(ZipArchiveCacheTest, AnIdleArchiveIsLetGo) {
  ZipArchiveCache cache(20ms);
  writeFile(zipA_, zipOf({{"1.fit", "first"}}));
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "first");
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (cache.heldPath() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(cache.heldPath(), std::nullopt);
  // And it is opened again on the next use.
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "first");
  EXPECT_EQ(cache.heldPath(), std::filesystem::canonical(zipA_));
}

TEST_F(ZipArchiveCacheTest, ACallerArrivingWhileTheArchiveIsLentOpensItsOwnCopy) {
  ZipArchiveCache cache;
  writeFile(zipA_, zipOf({{"1.fit", "first"}, {"2.fit", "second"}}));
  {
    auto first = cache.open(zipA_);
    auto second = cache.open(zipA_);
    ASSERT_TRUE(first && second);
    EXPECT_NE(&first->archive(), &second->archive());
    EXPECT_EQ(entryOf(first->archive(), "1.fit"), "first");
    EXPECT_EQ(entryOf(second->archive(), "2.fit"), "second");
  }
  EXPECT_EQ(cache.heldPath(), std::filesystem::canonical(zipA_));
}

TEST_F(ZipArchiveCacheTest, ManyThreadsReadingAtOnceEachGetTheirEntry) {
  ZipArchiveCache cache;
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({std::to_string(i) + ".fit", std::string(1000 + i, 'a' + i % 26)});
  writeFile(zipA_, zipOf(entries));
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int n = 0; n < 100; ++n) {
        const auto& [name, content] = entries[static_cast<std::size_t>((n * 7 + t) % 40)];
        if (readThrough(cache, zipA_, name) != content) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(ZipArchiveCacheTest, FilesThatCannotBeOpenedFailAsWhenOpenedDirectly) {
  ZipArchiveCache cache;
  writeFile(zipA_, zipOf({{"1.fit", "first"}}));
  EXPECT_EQ(readThrough(cache, zipA_, "1.fit"), "first");
  writeFile(zipB_, "not a zip");
  std::filesystem::create_directories(dir_ / "folder.zip");
  struct Case {
    std::filesystem::path path;
    std::string text;
  };
  const Case cases[] = {
      {dir_ / "missing.zip", "<No such file or directory>"},
      {zipB_, "<Not a zip archive>"},
      {dir_ / "folder.zip", "<Is a directory>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readThrough(cache, c.path, "1.fit"), c.text) << c.path;
    auto direct = ZipArchive::openFile(c.path, files::ZipCheck::CentralDirectory);
    ASSERT_FALSE(direct);
    EXPECT_EQ("<" + direct.error().text + ">", c.text);
  }
}

}  // namespace
}  // namespace tarvolen::host::testing
