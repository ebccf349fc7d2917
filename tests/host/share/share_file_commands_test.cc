// read_share_file and write_share_file through the command runner, against
// real files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/share/share_file_commands.h"
#include "tests/host/host_fixture.h"

namespace tarvolen::host::testing {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so comparisons see exactly what the command wrote. A file
// that cannot be opened yields an empty string, because the stream fails at once.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Plants exact bytes in binary mode and truncates any old file. Tests use it to set up invalid
// UTF-8 or sizes at the limit without going through the commands.
void put(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Each helper builds the command's JSON arguments and hands the dumped text to run. The answer
// comes back as text: a JSON value on success or "error: …" on refusal. files_ is a fresh
// temporary folder for each test.
class ShareFileCommands : public HostFixture {
 protected:
  std::string read(const fs::path& path) { return run("read_share_file", Json{{"path", path.string()}}.dump()); }
  std::string write(const fs::path& path, const std::string& contents) {
    return run("write_share_file", Json{{"path", path.string()}, {"contents", contents}}.dump());
  }
  TempDir files_;
};

// Only the last extension of the final name counts, compared without regard to letter case. A name
// that is only ".tarvolen", a trailing slash, a longer or shorter suffix and an empty path are all
// refused.
TEST(ShareExtension, AnyLetterCaseOfTarvolenOnly) {
  struct Case {
    const char* path;
    bool ok;
  };
  const Case cases[] = {
      {"/x/plan.tarvolen", true},   {"/x/PLAN.TARVOLEN", true}, {"/x/a.b.TarVolen", true},
      {"/x/plan.json", false},      {"/x/plan.tarvolen.json", false}, {"/x/plan", false},
      {"/x/.tarvolen", false},      {"/x/plan.tarvolen/", false},     {"/x/plan.tarvolenx", false},
      {"/x/plan.tarvole", false},   {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(share::hasShareExtension(c.path), c.ok) << c.path;
}

// A write answers "null". A read answers with the file text as a JSON string, so Json(text).dump()
// produces the expected escaping of quotes, newlines and the non-ASCII letter. The missing ".part"
// file shows that the temporary is gone after success.
TEST_F(ShareFileCommands, WritesAndReadsBackAnUpperCaseName) {
  fs::path path = files_ / "PLAN.TARVOLEN";
  std::string text = "{\n  \"kind\": \"tarvolen-plan\",\n  \"title\": \"Zürich\"\n}";
  EXPECT_EQ(write(path, text), "null");
  EXPECT_EQ(slurp(path), text);
  EXPECT_FALSE(fs::exists(files_ / "PLAN.TARVOLEN.part"));
  EXPECT_EQ(read(path), Json(text).dump());
  // Writing again replaces the file.
  EXPECT_EQ(write(path, "{}"), "null");
  // "{}" comes back as the quoted string "\"{}\"", which shows the second write replaced the file
  // rather than adding to it.
  EXPECT_EQ(read(path), "\"{}\"");
}

// The extension is checked before any file is touched. plan.json keeps its bytes, and no file
// without an extension is created.
TEST_F(ShareFileCommands, RefusesOtherExtensionsWithoutTouchingFiles) {
  fs::path json = files_ / "plan.json";
  put(json, "{}");
  EXPECT_EQ(read(json), "error: Only .tarvolen files can be shared.");
  EXPECT_EQ(write(json, "changed"), "error: Only .tarvolen files can be shared.");
  EXPECT_EQ(slurp(json), "{}");
  EXPECT_EQ(write(files_ / "plan", "x"), "error: Only .tarvolen files can be shared.");
  EXPECT_FALSE(fs::exists(files_ / "plan"));
}

// A file of exactly kShareFileLimit bytes is still read. The answer is two characters longer
// because plain 'a's need no escaping, only the surrounding quotes. One byte more is refused on
// both read and write, and the refused write leaves no file.
TEST_F(ShareFileCommands, SizeLimitsAtFiveMebibytes) {
  fs::path limit = files_ / "limit.tarvolen";
  put(limit, std::string(share::kShareFileLimit, 'a'));
  std::string answer = read(limit);
  ASSERT_EQ(answer.size(), share::kShareFileLimit + 2);  // the text in quotes
  fs::path over = files_ / "over.tarvolen";
  put(over, std::string(share::kShareFileLimit + 1, 'a'));
  EXPECT_EQ(read(over), "error: This file is too large to be a Tarvolen plan or progress file.");

  EXPECT_EQ(write(files_ / "big.tarvolen", std::string(share::kShareFileLimit + 1, 'a')),
            "error: The file would be too large.");
  EXPECT_FALSE(fs::exists(files_ / "big.tarvolen"));
  EXPECT_EQ(write(files_ / "big.tarvolen", std::string(share::kShareFileLimit, 'a')), "null");
}

// A missing file gives the system's reason, and a byte that is not valid UTF-8 gives a fixed
// reason. For a folder only the prefix is compared, because that reason text may differ between
// systems.
TEST_F(ShareFileCommands, ReadFailuresNameThePathAndReason) {
  fs::path missing = files_ / "missing.tarvolen";
  EXPECT_EQ(read(missing), "error: Cannot read " + missing.string() + ": No such file or directory");
  fs::path latin1 = files_ / "latin1.tarvolen";
  put(latin1, "{\"title\": \"Z\xfcrich\"}");
  EXPECT_EQ(read(latin1), "error: Cannot read " + latin1.string() + ": the file is not UTF-8 text");
  fs::path folder = files_ / "folder.tarvolen";
  fs::create_directory(folder);
  EXPECT_EQ(read(folder).rfind("error: Cannot read " + folder.string() + ": ", 0), 0u);
}

// A missing parent folder fails with the system's reason. Writing onto a folder also fails, the
// folder survives, and no ".part" temporary is left behind.
TEST_F(ShareFileCommands, WriteFailuresLeaveNothingBehind) {
  fs::path nowhere = files_ / "no-such-folder" / "plan.tarvolen";
  EXPECT_EQ(write(nowhere, "{}"), "error: Cannot write " + nowhere.string() + ": No such file or directory");
  fs::path folder = files_ / "folder.tarvolen";
  fs::create_directory(folder);
  EXPECT_EQ(write(folder, "{}").rfind("error: Cannot write " + folder.string() + ": ", 0), 0u);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(files_ / "folder.tarvolen.part"));
}

// A symlink at the path is replaced by a regular file, so the target in the other folder keeps
// "keep". A symlink already sitting at the "<name>.part" temporary path makes the write fail
// rather than write through it.
TEST_F(ShareFileCommands, ALinkAtThePathIsReplacedNotFollowed) {
  TempDir elsewhere;
  fs::path target = elsewhere / "victim.tarvolen";
  put(target, "keep");
  fs::path link = files_ / "plan.tarvolen";
  fs::create_symlink(target, link);
  EXPECT_EQ(write(link, "{}"), "null");
  EXPECT_EQ(slurp(target), "keep");
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(slurp(link), "{}");
  // A link left at the temporary's name is not written through either.
  fs::path part = files_ / "next.tarvolen.part";
  fs::create_symlink(target, part);
  EXPECT_EQ(write(files_ / "next.tarvolen", "{}").rfind("error: Cannot write ", 0), 0u);
  EXPECT_EQ(slurp(target), "keep");
}

// Each command names its own missing key. write_share_file given only a path reports contents as
// missing.
TEST_F(ShareFileCommands, MissingArgumentsUseTheBoundaryTexts) {
  EXPECT_EQ(run("read_share_file", "{}"), "error: command read_share_file missing required key path");
  EXPECT_EQ(run("write_share_file", R"({"path": "a.tarvolen"})"),
            "error: command write_share_file missing required key contents");
}

}  // namespace
}  // namespace tarvolen::host::testing
