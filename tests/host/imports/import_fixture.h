#pragma once
// A started host with helpers for the import commands: exports built on disk
// at test time (ZIP archives, folders, gzip files) and activity rows as the
// page sends them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/decoding/base64_bytes.h"
#include "core/json.h"
#include "host/commands/command_runner.h"
#include "tests/host/files/gzip_fixture.h"
#include "tests/host/files/zip_fixture.h"
#include "tests/host/host_fixture.h"

namespace tarvolen::host::testing {

// One byte more than the read cap: 64 MiB + 1 of zeros.
inline const std::string& pastTheCap() {
  static const std::string zeros(64u * 1024u * 1024u + 1u, '\0');
  return zeros;
}

// pastTheCap() gzipped: about 300 KB that inflate past the read cap. Built once.
inline const std::string& gzipBomb() {
  static const std::string gzipped = gzipOf(pastTheCap(), 1);
  return gzipped;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The bytes a command answered as base64 text; "<not base64>" for anything else.
inline std::string bytesOf(const Json& answer) {
  if (!answer.is_string()) return "<not base64>";
  auto bytes = decoding::decodeBase64(answer.get<std::string>());
  if (!bytes) return "<not base64>";
  return std::string(bytes->begin(), bytes->end());
}

// An activity row as the page builds it.
inline Json activityRow(const std::string& id, const std::string& start, std::optional<double> distance,
                        const std::string& source = "strava-export") {
  Json row = {{"id", id},       {"start_local", start}, {"sport_type", "Run"}, {"name", "Morning Run"},
              {"is_commute", false}, {"is_trainer", false}, {"tags", nullptr},  {"source", source}};
  row["distance_m"] = distance ? Json(*distance) : Json(nullptr);
  return row;
}

inline Json item(const Json& row, std::optional<std::string> file = std::nullopt) {
  Json out = {{"row", row}};
  out["file"] = file ? Json(*file) : Json(nullptr);
  return out;
}

class ImportTest : public HostFixture {
 protected:
  std::expected<Json, std::string> call(std::string_view name, const Json& args) {
    auto result = runCommand(*state_, name, args.dump());
    if (!result) return std::unexpected(result.error());
    return Json::parse(*result, nullptr, false);
  }
  Json ok(std::string_view name, const Json& args) {
    auto result = call(name, args);
    EXPECT_TRUE(result.has_value()) << name << ": " << result.error();
    return result.value_or(Json());
  }
  std::string refused(std::string_view name, const Json& args) {
    auto result = call(name, args);
    EXPECT_FALSE(result.has_value()) << name << " was accepted: " << (result ? result->dump() : "");
    return result.has_value() ? std::string() : result.error();
  }

  // A vector, not a braced Json: one braced Json element would be copied, not listed.
  Json importItems(const std::vector<Json>& items, const Json& archive = nullptr) {
    return ok("import_activity_items", {{"archive", archive}, {"items", Json(items)}});
  }

  std::filesystem::path store() const { return dir_ / "activity-files"; }
  std::vector<std::string> storeEntries() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(store(), error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A place for exports and single files, apart from the data directory.
  TempDir files_;
};

}  // namespace tarvolen::host::testing
