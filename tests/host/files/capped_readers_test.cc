// The ZIP entry reader and the gzip decompressor at the edges of their read
// cap and on damaged input.
#include <gtest/gtest.h>

#include <random>

#include "host/files/gzip_stream.h"
#include "host/files/zip_archive.h"
#include "tests/host/imports/import_fixture.h"

namespace tarvolen::host::testing {
namespace {

using files::gunzip;
using files::ZipArchive;
using files::ZipCheck;

// Content that does not compress, longer than the readers' 64 KiB buffers.
std::string noise(std::size_t size) {
  std::mt19937 random(7);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

TEST(Gunzip, GivesTheContentOfOneOrSeveralMembers) {
  // 300 KiB is more than four 64 KiB buffers, so the whole output needs several passes through the
  // buffer.
  const std::string big = noise(300 * 1024);
  EXPECT_EQ(gunzip(gzipOf(big)).value_or("<failed>"), big);
  // Two members back to back must decode to their joined content, so reading goes on past the
  // first member's trailer.
  EXPECT_EQ(gunzip(gzipOf("one ") + gzipOf("two")).value_or("<failed>"), "one two");
  EXPECT_EQ(gunzip(gzipOf("")).value_or("<failed>"), "");
  // Padding after a whole member is ignored, as gzip does.
  EXPECT_EQ(gunzip(gzipOf("padded") + std::string(16, '\0')).value_or("<failed>"), "padded");
}

TEST(Gunzip, StopsAtTheCap) {
  const std::string content(100'000, 'z');
  // The cap is inclusive: 100,000 bytes of output under a cap of 100,000 pass, and a cap one byte
  // lower fails as tooLarge. The repeated 'z' makes a small stream, so the cap limits the
  // decompressed size, not the input.
  EXPECT_EQ(gunzip(gzipOf(content), 100'000).value_or("<failed>").size(), 100'000u);
  auto over = gunzip(gzipOf(content), 99'999);
  ASSERT_FALSE(over.has_value());
  EXPECT_TRUE(over.error().tooLarge);
}

TEST(Gunzip, DamagedStreamsFailWithAText) {
  const std::string whole = gzipOf(noise(5000));
  std::string flipped = whole;
  // The XOR leaves the deflated data whole, so only the check against the trailer can catch it.
  flipped[whole.size() - 6] ^= 0x55;  // inside the CRC of the trailer
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // An empty input gets the same text as a cut stream, not the not-gzip text. The gzip trailer is
  // a 4-byte CRC and then a 4-byte length, so taking three bytes off the end cuts only into the
  // length.
  const Case cases[] = {
      {"empty", "", "the gzip data ends too early"},
      {"not gzip", "plain text", "not in gzip format"},
      {"cut in the body", whole.substr(0, whole.size() / 2), "the gzip data ends too early"},
      {"cut in the trailer", whole.substr(0, whole.size() - 3), "the gzip data ends too early"},
      {"wrong check value", flipped, "incorrect data check"},
  };
  for (const Case& c : cases) {
    auto result = gunzip(c.bytes);
    ASSERT_FALSE(result.has_value()) << c.name;
    // tooLarge stays false, so damage is never reported as hitting the cap.
    EXPECT_FALSE(result.error().tooLarge) << c.name;
    EXPECT_EQ(result.error().text, c.text) << c.name;
  }
}

TEST(ZipArchiveReader, ReadsEntriesByExactNameUpToTheCap) {
  const std::string big = noise(200 * 1024);
  // Two names differ only in letter case, so find is shown not to fold case.
  const std::string bytes = zipOf({{"a/one.fit", "1"}, {"a/big.gpx", big}, {"a/One.fit", "2"}});
  auto archive = ZipArchive::openBytes(bytes, ZipCheck::CentralDirectory);
  ASSERT_TRUE(archive.has_value()) << archive.error().text;
  ASSERT_EQ(archive->entryCount(), 3u);
  EXPECT_EQ(archive->entryName(1), "a/big.gpx");
  EXPECT_EQ(archive->find("a/One.fit"), 2u);
  EXPECT_EQ(archive->find("one.fit"), std::nullopt);
  // The 11-byte name has a NUL and an x after a/one.fit and finds nothing, so names are compared
  // over their full length, not up to the first NUL.
  EXPECT_EQ(archive->find(std::string("a/one.fit\0x", 11)), std::nullopt);
  EXPECT_EQ(archive->read(1, big.size()).value_or("<failed>"), big);
  auto over = archive->read(1, big.size() - 1);
  ASSERT_FALSE(over.has_value());
  EXPECT_TRUE(over.error().tooLarge);
}

TEST(ZipArchiveReader, ADamagedEntryFailsWithLibzipsText) {
  std::string bytes = zipOf({{"a.fit", noise(4000)}});
  // Only entry data is damaged, so the central directory check still passes at open and the fault
  // shows at read.
  bytes[60] ^= 0x5A;  // inside the deflated data of the only entry
  auto archive = ZipArchive::openBytes(bytes, ZipCheck::CentralDirectory);
  ASSERT_TRUE(archive.has_value()) << archive.error().text;
  auto read = archive->read(0);
  ASSERT_FALSE(read.has_value());
  EXPECT_FALSE(read.error().tooLarge);
  EXPECT_FALSE(read.error().text.empty());
}

TEST(ZipArchiveReader, FileAndArchiveFaultsAreToldApart) {
  TempDir dir;
  writeFile(dir / "garbage.zip", "not a zip");
  auto missing = ZipArchive::openFile(dir / "missing.zip", ZipCheck::CentralDirectory);
  auto folder = ZipArchive::openFile(dir.path(), ZipCheck::CentralDirectory);
  auto garbage = ZipArchive::openFile(dir / "garbage.zip", ZipCheck::CentralDirectory);
  // All three must have failed before error() is read on each.
  ASSERT_FALSE(missing || folder || garbage);
  EXPECT_TRUE(missing.error().fileError);
  EXPECT_EQ(missing.error().text, "No such file or directory");
  EXPECT_TRUE(folder.error().fileError);
  EXPECT_FALSE(garbage.error().fileError);
  EXPECT_EQ(garbage.error().text, "Not a zip archive");
}

}  // namespace
}  // namespace tarvolen::host::testing
