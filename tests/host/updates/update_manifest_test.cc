#include "host/updates/update_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/updates/install_target.h"
#include "host/updates/update_http.h"

namespace tarvolen::host::updates {
namespace {

TEST(UpdateManifestTest, ReadsAFullManifest) {
  const auto manifest = readManifest(R"({"version": "1.4.0", "notes": "## 1.4.0 · 2026-12-01\n- Faster",
    "packages": {"linux-x86_64": {"url": "https://example.org/t.AppImage", "size": 98765432},
                 "windows-x86_64": {"url": "https://example.org/t.msi", "size": 1}}})");
  ASSERT_TRUE(manifest.has_value()) << manifest.error();
  EXPECT_EQ(manifest->version, (ReleaseVersion{1, 4, 0}));
  EXPECT_EQ(manifest->notes, "## 1.4.0 · 2026-12-01\n- Faster");
  ASSERT_EQ(manifest->packages.size(), 2u);
  EXPECT_EQ(manifest->packages.at("linux-x86_64").url, "https://example.org/t.AppImage");
  EXPECT_EQ(manifest->packages.at("linux-x86_64").size, 98765432u);
}

TEST(UpdateManifestTest, RefusesBrokenManifests) {
  const std::string package = R"("packages": {"linux-x86_64": {"url": "https://e.org/p", "size": 10}})";
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"notes null", R"({"version": "2.0.0", "notes": null, )" + package + "}", true},
      {"notes absent", R"({"version": "2.0.0", )" + package + "}", true},
      {"no packages at all", R"({"version": "2.0.0", "packages": {}})", true},
      {"not JSON", "version=2.0.0", false},
      {"an array", "[]", false},
      {"empty", "", false},
      {"no version", "{" + package + "}", false},
      {"version a number", R"({"version": 2, )" + package + "}", false},
      {"two-part version", R"({"version": "2.0", )" + package + "}", false},
      {"four-part version", R"({"version": "2.0.0.1", )" + package + "}", false},
      {"prefixed version", R"({"version": "v2.0.0", )" + package + "}", false},
      {"signed component", R"({"version": "2.-1.0", )" + package + "}", false},
      {"ten-digit component", R"({"version": "1234567890.0.0", )" + package + "}", false},
      {"notes a list", R"({"version": "2.0.0", "notes": ["a"], )" + package + "}", false},
      {"packages a list", R"({"version": "2.0.0", "packages": []})", false},
      {"package without url", R"({"version": "2.0.0", "packages": {"l": {"size": 10}}})", false},
      {"package with empty url", R"({"version": "2.0.0", "packages": {"l": {"url": "", "size": 10}}})", false},
      {"package without size", R"({"version": "2.0.0", "packages": {"l": {"url": "https://e.org/p"}}})", false},
      {"size zero", R"({"version": "2.0.0", "packages": {"l": {"url": "https://e.org/p", "size": 0}}})", false},
      {"size negative", R"({"version": "2.0.0", "packages": {"l": {"url": "https://e.org/p", "size": -5}}})", false},
      {"size fractional", R"({"version": "2.0.0", "packages": {"l": {"url": "https://e.org/p", "size": 1.5}}})",
       false},
      {"size over 2 GiB", R"({"version": "2.0.0", "packages": {"l": {"url": "https://e.org/p", "size": 2147483649}}})",
       false},
      {"larger than 256 KiB", R"({"version": "2.0.0", "notes": ")" + std::string(300000, 'a') + "\"}", false},
  };
  for (const auto& c : cases) {
    const auto manifest = readManifest(c.text);
    EXPECT_EQ(manifest.has_value(), c.ok) << c.name << (manifest ? "" : ": " + manifest.error());
  }
}

TEST(ReleaseVersionTest, ComparesComponentByComponent) {
  const auto v = [](const char* text) { return parseReleaseVersion(text).value(); };
  EXPECT_LT(v("1.9.9"), v("1.10.0"));
  EXPECT_LT(v("0.10.6"), v("0.10.7"));
  EXPECT_GT(v("2.0.0"), v("1.99.99"));
  EXPECT_EQ(v("01.2.3"), v("1.2.3"));
  EXPECT_EQ(versionText(v("1.10.0")), "1.10.0");
  for (const char* bad : {"", "1", "1.2", "1.2.", ".1.2", "1..2", "1.2.3.", "1.2.x", "1.2.3-beta", " 1.2.3"}) {
    EXPECT_FALSE(parseReleaseVersion(bad).has_value()) << bad;
  }
}

TEST(UpdateUrlTest, HttpsAnywhereAndPlainHttpOnlyToLoopbackInTests) {
  const TransferPolicy product;
  TransferPolicy test;
  test.loopbackHttp = true;
  struct Case {
    const char* url;
    bool product;
    bool test;
  };
  const std::vector<Case> cases = {
      {"https://tarvolen.example/updates/manifest.json", true, true},
      {"https://127.0.0.1:8443/m.json", true, true},
      {"http://127.0.0.1:8080/m.json", false, true},
      {"http://localhost/m.json", false, true},
      {"http://[::1]:9/m.json", false, true},
      {"http://example.org/m.json", false, false},
      {"http://127.0.0.1.example.org/m.json", false, false},
      {"http://127.0.0.1@example.org/m.json", false, false},
      {"https://user:pass@example.org/m.json", false, false},
      {"http://[::1].example.org/m.json", false, false},
      {"ftp://127.0.0.1/m.json", false, false},
      {"file:///etc/passwd", false, false},
      {"https:///m.json", false, false},
      {"https://example.org/a b", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allowedUpdateUrl(c.url, product), c.product) << "product: " << c.url;
    EXPECT_EQ(allowedUpdateUrl(c.url, test), c.test) << "test: " << c.url;
  }
}

TEST(LinuxInstallFileTest, AppImageFirstThenAnExecutableInTheUsersFolder) {
  struct Case {
    const char* name;
    LinuxInstallFacts facts;
    std::optional<std::string> file;  // nothing: refused
  };
  const std::vector<Case> cases = {
      {"AppImage wins", {"/opt/apps/Tarvolen.AppImage", "/home/ann/bin/tarvolen", "/home/ann"},
       "/opt/apps/Tarvolen.AppImage"},
      {"relative AppImage", {"Tarvolen.AppImage", "/home/ann/bin/tarvolen", "/home/ann"}, std::nullopt},
      {"empty AppImage falls back", {"", "/home/ann/bin/tarvolen", "/home/ann"}, "/home/ann/bin/tarvolen"},
      {"executable in home", {std::nullopt, "/home/ann/apps/tarvolen", "/home/ann/"}, "/home/ann/apps/tarvolen"},
      {"system executable", {std::nullopt, "/usr/bin/tarvolen", "/home/ann"}, std::nullopt},
      {"sibling folder with a longer name", {std::nullopt, "/home/anna/tarvolen", "/home/ann"}, std::nullopt},
      {"climbs out of home", {std::nullopt, "/home/ann/../bob/tarvolen", "/home/ann"}, std::nullopt},
      {"no home", {std::nullopt, "/home/ann/tarvolen", ""}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto file = linuxInstallFile(c.facts);
    if (c.file) {
      ASSERT_TRUE(file.has_value()) << c.name;
      EXPECT_EQ(file->string(), *c.file) << c.name;
    } else {
      ASSERT_FALSE(file.has_value()) << c.name;
      EXPECT_EQ(file.error(), kNotSelfUpdatingText) << c.name;
    }
  }
}

}  // namespace
}  // namespace tarvolen::host::updates
