// read_import_file: one activity file out of a ZIP export, a folder export or
// from its own path, decompressed when gzipped, never past the read cap and
// never from outside the export.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "host/imports/import_file_reader.h"
#include "tests/host/imports/import_fixture.h"

namespace tarvolen::host::testing {
namespace {

// The read cap in bytes, 64 MiB, which the error texts call 64 MB.
constexpr std::size_t kCap = 64u * 1024u * 1024u;

class ReadImportFileTest : public ImportTest {
 protected:
  // archive is null for a single file, or else the path of a ZIP file or a folder. The answer is
  // the file's bytes as base64 text.
  Json read(const Json& archive, const std::string& entry) {
    return ok("read_import_file", {{"archive", archive}, {"entry", entry}});
  }
  std::string refusedRead(const Json& archive, const std::string& entry) {
    return refused("read_import_file", {{"archive", archive}, {"entry", entry}});
  }
};

TEST_F(ReadImportFileTest, ZipEntriesComeOutWholeAndGzipEntriesDecompressed) {
  const auto zip = (files_ / "export.zip").string();
  writeFile(zip, zipOf({{"activities/1.fit", fitBytes("body")}, {"activities/2.gpx.gz", gzipOf("<gpx/>")}}));
  // Only the .gz entry is decompressed; the .fit entry comes back byte for byte.
  EXPECT_EQ(bytesOf(read(zip, "activities/1.fit")), fitBytes("body"));
  EXPECT_EQ(read(zip, "activities/2.gpx.gz"), Json("PGdweC8+"));  // "<gpx/>"
}

TEST_F(ReadImportFileTest, FolderEntriesAndSingleFilesAreRead) {
  writeFile(files_ / "export" / "activities" / "1.tcx", "<tcx/>");
  writeFile(files_ / "single" / "Evening Run.GPX.GZ", gzipOf("<gpx/>"));
  EXPECT_EQ(bytesOf(read((files_ / "export").string(), "activities/1.tcx")), "<tcx/>");
  // The upper-case '.GPX.GZ' is still recognised and decompressed, and the space in the name does
  // no harm.
  EXPECT_EQ(bytesOf(read(nullptr, (files_ / "single" / "Evening Run.GPX.GZ").string())), "<gpx/>");
}

TEST_F(ReadImportFileTest, ZipEntriesAreRefusedWithTheirTexts) {
  const auto zip = (files_ / "export.zip").string();
  const std::string gzipped = gzipOf(std::string(1000, 'x'));
  // '../../evil.fit' and '/etc/evil.fit' really are entries, so they are refused for their names,
  // not for being absent. The cut entry lacks the last four bytes of its gzip data.
  writeFile(zip, zipOf({{"activities/1.fit", "f"},
                        {"../../evil.fit", "climbs"},
                        {"/etc/evil.fit", "absolute"},
                        {"activities/broken.fit.gz", "not gzip at all"},
                        {"activities/cut.gpx.gz", gzipped.substr(0, gzipped.size() - 4)},
                        {"activities/notes.txt", "n"}}));
  struct Case {
    std::string entry;
    std::string text;
  };
  // Names match case-sensitively, and backslashes and a drive prefix also count as leaving the
  // export.
  const Case cases[] = {
      {"activities/notes.txt", "activities/notes.txt: not a FIT, GPX or TCX file"},
      {"activities/2.fit", "activities/2.fit is not in the export"},
      {"Activities/1.fit", "Activities/1.fit is not in the export"},
      {"../../evil.fit", "../../evil.fit is outside the export"},
      {"activities/../../evil.fit", "activities/../../evil.fit is outside the export"},
      {"/etc/evil.fit", "/etc/evil.fit is outside the export"},
      {"\\etc\\evil.fit", "\\etc\\evil.fit is outside the export"},
      {"C:evil.fit", "C:evil.fit is outside the export"},
      {"activities/broken.fit.gz", "activities/broken.fit.gz: not in gzip format"},
      {"activities/cut.gpx.gz", "activities/cut.gpx.gz: the gzip data ends too early"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusedRead(zip, c.entry), c.text) << c.entry;
}

TEST_F(ReadImportFileTest, AnArchiveThatCannotBeOpenedGivesItsOwnText) {
  writeFile(files_ / "garbage.zip", "not a zip");
  // Errors about the archive itself are the bare reason, without the path.
  EXPECT_EQ(refusedRead((files_ / "missing.zip").string(), "activities/1.fit"), "No such file or directory");
  EXPECT_EQ(refusedRead((files_ / "garbage.zip").string(), "activities/1.fit"), "Not a zip archive");
}

TEST_F(ReadImportFileTest, AnArchiveChangedAtTheSamePathIsReadAnew) {
  const auto zip = files_ / "export.zip";
  writeFile(zip, zipOf({{"activities/1.fit", fitBytes("old")}}));
  EXPECT_EQ(bytesOf(read(zip.string(), "activities/1.fit")), fitBytes("old"));
  const auto modified = std::filesystem::last_write_time(zip);
  struct Case {
    const char* change;
    std::vector<std::pair<std::string, std::string>> entries;
    bool sameTime;
  };
  // Each change is seen although the archive read before is still held open.
  const Case cases[] = {
      {"another size", {{"activities/1.fit", fitBytes("longer body")}, {"activities/2.fit", fitBytes("two")}}, true},
      {"new content, a later time", {{"activities/1.fit", fitBytes("new")}}, false},
  };
  for (const Case& c : cases) {
    writeFile(zip, zipOf(c.entries));
    // The first case puts back the old time, so only the size tells the archives apart. The second
    // case moves the time two seconds later.
    std::filesystem::last_write_time(zip, c.sameTime ? modified : modified + std::chrono::seconds(2));
    for (const auto& [name, content] : c.entries) EXPECT_EQ(bytesOf(read(zip.string(), name)), content) << c.change;
  }
}

TEST_F(ReadImportFileTest, AnArchiveGoneOrDamagedSinceTheLastReadGivesItsOwnText) {
  const auto zip = files_ / "export.zip";
  writeFile(zip, zipOf({{"activities/1.fit", fitBytes("body")}}));
  EXPECT_EQ(bytesOf(read(zip.string(), "activities/1.fit")), fitBytes("body"));
  writeFile(zip, "not a zip");
  // After a good read, the same path holding garbage, then removed, gives the archive's own errors
  // again.
  EXPECT_EQ(refusedRead(zip.string(), "activities/1.fit"), "Not a zip archive");
  std::filesystem::remove(zip);
  EXPECT_EQ(refusedRead(zip.string(), "activities/1.fit"), "No such file or directory");
  // The other errors stay those of the entry, with the archive held.
  writeFile(zip, zipOf({{"activities/1.fit", fitBytes("body")}}));
  EXPECT_EQ(bytesOf(read(zip.string(), "activities/1.fit")), fitBytes("body"));
  // Once the archive is read again, a missing entry and a climbing name give entry errors as
  // before.
  EXPECT_EQ(refusedRead(zip.string(), "activities/9.fit"), "activities/9.fit is not in the export");
  EXPECT_EQ(refusedRead(zip.string(), "../1.fit"), "../1.fit is outside the export");
}

TEST_F(ReadImportFileTest, FolderEntriesOutsideTheFolderAreRefused) {
  const auto folder = files_ / "export";
  writeFile(folder / "activities" / "1.fit", "inside");
  writeFile(files_ / "secret.fit", "outside");
  // Three links: to a file beside the folder, to the folder's parent, and to a file inside it.
  // Only the last is followed, so where a link leads is checked, not just its name.
  std::filesystem::create_symlink(files_ / "secret.fit", folder / "activities" / "link.fit");
  std::filesystem::create_symlink(files_.path(), folder / "activities" / "up");
  std::filesystem::create_symlink(folder / "activities" / "1.fit", folder / "activities" / "inner-link.fit");
  struct Case {
    std::string entry;
    std::string text;
  };
  const Case cases[] = {
      {"../secret.fit", "../secret.fit is outside the export"},
      {"activities/../../secret.fit", "activities/../../secret.fit is outside the export"},
      {(files_ / "secret.fit").string(), (files_ / "secret.fit").string() + " is outside the export"},
      {"activities/link.fit", "activities/link.fit is outside the export"},
      {"activities/up/secret.fit", "activities/up/secret.fit is outside the export"},
      {"activities/2.fit", "activities/2.fit is missing"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusedRead(folder.string(), c.entry), c.text) << c.entry;
  // A link that stays inside the folder is followed.
  EXPECT_EQ(bytesOf(read(folder.string(), "activities/inner-link.fit")), "inside");
}

TEST_F(ReadImportFileTest, APlainFileOneByteOverTheCapIsRefused) {
  const auto path = files_ / "huge.fit";
  writeFile(path, "");
  std::filesystem::resize_file(path, kCap + 1);  // sparse: costs no disk
  // A single file's error shows the path as it was given.
  EXPECT_EQ(refusedRead(nullptr, path.string()), path.string() + " is larger than 64 MB");
  // In a folder export the path shown is the real one.
  std::filesystem::create_directories(files_ / "export" / "activities");
  std::filesystem::rename(path, files_ / "export" / "activities" / "huge.fit");
  EXPECT_EQ(refusedRead((files_ / "export").string(), "activities/huge.fit"),
            std::filesystem::canonical(files_ / "export" / "activities" / "huge.fit").string() +
                " is larger than 64 MB");
}

TEST_F(ReadImportFileTest, APlainFileOfExactlyTheCapIsRead) {
  const auto path = files_ / "full.fit";
  writeFile(path, "");
  std::filesystem::resize_file(path, kCap);
  // The reader is called directly, so the result is raw bytes rather than base64 text. Exactly
  // kCap bytes is still allowed.
  auto bytes = imports::ImportFileReader(std::nullopt).read(path.string());
  ASSERT_TRUE(bytes.has_value()) << bytes.error();
  EXPECT_EQ(bytes->size(), kCap);
}

TEST_F(ReadImportFileTest, PlainFilesThatCannotBeReadGiveThePathAndTheReason) {
  std::filesystem::create_directories(files_ / "folder.fit");
  EXPECT_EQ(refusedRead(nullptr, (files_ / "nothing.fit").string()),
            (files_ / "nothing.fit").string() + ": No such file or directory");
  // A directory with a file's extension gives 'not a file' rather than an open error.
  EXPECT_EQ(refusedRead(nullptr, (files_ / "folder.fit").string()), (files_ / "folder.fit").string() + ": not a file");
}

TEST_F(ReadImportFileTest, SmallEntriesInflatingPastTheCapAreRefused) {
  const auto zip = (files_ / "bomb.zip").string();
  writeFile(zip, zipOf({{"activities/bomb.fit", pastTheCap()}, {"activities/bomb2.fit.gz", gzipBomb()}}, 1));
  writeFile(files_ / "bomb.tcx.gz", gzipBomb());
  // The archive stays under 1 MiB on disk. The cap therefore applies to the inflated size of a ZIP
  // entry and of gzip data, inside a ZIP and in a single file alike.
  EXPECT_LT(std::filesystem::file_size(zip), 1024u * 1024u);
  EXPECT_EQ(refusedRead(zip, "activities/bomb.fit"), "activities/bomb.fit is larger than 64 MB");
  EXPECT_EQ(refusedRead(zip, "activities/bomb2.fit.gz"), "activities/bomb2.fit.gz is larger than 64 MB");
  const std::string single = (files_ / "bomb.tcx.gz").string();
  EXPECT_EQ(refusedRead(nullptr, single), single + " is larger than 64 MB");
}

}  // namespace
}  // namespace tarvolen::host::testing
