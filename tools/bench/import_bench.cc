// A whole Strava-export import as the page drives it, timed phase by phase:
// read_strava_export, read_import_file for every file, decoding and row
// building in the core, import_activity_items in batches of 100, all through
// the host's command registry and the core's dispatcher (JSON text in and
// out, as over the bridge). Beside it, the time to read and inflate the same
// files straight from the archive. The export is generated: 2,000 activities
// made from copies of the fixture recordings, FIT and TCX gzipped as Strava
// stores them.
//   import_bench [ACTIVITIES]       (default 2000)
#include <zip.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/dispatch/dispatcher.h"
#include "core/json.h"
#include "host/commands/command_runner.h"
#include "host/files/gzip_stream.h"
#include "host/files/zip_archive.h"
#include "host/files/zip_archive_cache.h"
#include "host/imports/import_file_reader.h"
#include "host/start_up.h"
#include "tests/host/files/gzip_fixture.h"

namespace {

using tarvolen::Json;
using Clock = std::chrono::steady_clock;

std::string fixture(const std::string& relative) {
  std::ifstream in(std::string(TARVOLEN_FIXTURES_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Source {
  const char* fixture;
  const char* extension;  // as stored in the export
  const char* type;       // Strava's activity type
};

// A mix like a runner's export: FIT from watches (gzipped), GPX from apps,
// TCX from older devices (gzipped).
constexpr Source kSources[] = {
    {"fit/activity-small-fenix2-run.fit", "fit.gz", "Run"},
    {"fit/garmin-fenix-5-run.fit", "fit.gz", "Run"},
    {"fit/Edge810-Vector-2013-08-16-15-35-10.fit", "fit.gz", "Ride"},
    {"fit/activity-small-fenix2-run.fit", "fit.gz", "Run"},
    {"gpx/run.gpx", "gpx", "Run"},
    {"gpx/Friday-Evening-Run.gpx", "gpx", "Run"},
    {"tcx/test.tcx", "tcx.gz", "Run"},
};

const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Writes export.zip with `count` activities; the sum of the files' sizes
// inside the archive (compressed as stored) and unpacked.
void writeExport(const std::filesystem::path& zipPath, int count, std::size_t& storedBytes, std::size_t& fileBytes) {
  std::vector<std::string> plain, stored;
  for (const Source& s : kSources) {
    plain.push_back(fixture(s.fixture));
    if (plain.back().empty()) {
      std::fprintf(stderr, "missing fixture %s\n", s.fixture);
      std::exit(1);
    }
    const bool gzipped = std::string(s.extension).ends_with(".gz");
    stored.push_back(gzipped ? tarvolen::host::testing::gzipOf(plain.back(), Z_DEFAULT_COMPRESSION) : plain.back());
  }
  std::string csv = "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance,Moving Time,"
                    "Distance,Commute,Filename\n";
  int error = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  storedBytes = fileBytes = 0;
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i) % std::size(kSources);
    const Source& s = kSources[k];
    const std::string id = std::to_string(9000000 + i);
    const std::string name = "activities/" + id + "." + s.extension;
    // One activity every 19 hours from January 2019: distinct starts.
    const auto when = std::chrono::sys_days{std::chrono::year{2019} / 1 / 1} + std::chrono::hours(19 * i);
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(when)};
    const int hour = static_cast<int>(
        std::chrono::duration_cast<std::chrono::hours>(when - std::chrono::floor<std::chrono::days>(when)).count());
    char date[64];
    std::snprintf(date, sizeof date, "\"%s %u, %d, %d:%02d:%02d %s\"", kMonths[static_cast<unsigned>(day.month()) - 1],
                  static_cast<unsigned>(day.day()), static_cast<int>(day.year()), hour % 12 == 0 ? 12 : hour % 12, i % 60,
                  (i * 7) % 60, hour < 12 ? "AM" : "PM");
    csv += id + "," + date + ",Activity " + id + "," + s.type + ",3600,\"10.5\",3500,10500.0,false," + name + "\n";
    zip_source_t* source = zip_source_buffer(archive, stored[k].data(), stored[k].size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) std::abort();
    // Gzipped files are stored as they are, as Strava does.
    if (name.ends_with(".gz")) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    storedBytes += stored[k].size();
    fileBytes += plain[k].size();
  }
  zip_source_t* csvSource = zip_source_buffer(archive, csv.data(), csv.size(), 0);
  if (zip_file_add(archive, "activities.csv", csvSource, ZIP_FL_ENC_UTF_8) < 0) std::abort();
  if (zip_close(archive) != 0) std::abort();
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Json okOrDie(const std::expected<std::string, std::string>& reply, const char* what) {
  if (!reply) {
    std::fprintf(stderr, "%s failed: %s\n", what, reply.error().c_str());
    std::exit(1);
  }
  return Json::parse(*reply, nullptr, false);
}

Json coreOrDie(const tarvolen::core::Dispatcher& core, const char* function, const Json& args) {
  auto result = core.call(function, args);
  if (!result) {
    std::fprintf(stderr, "%s failed: %s\n", function, result.error().c_str());
    std::exit(1);
  }
  return std::move(*result);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvolen-import-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path work = pattern;
  const std::filesystem::path zipPath = work / "export.zip";
  std::size_t storedBytes = 0, fileBytes = 0;
  writeExport(zipPath, count, storedBytes, fileBytes);

  auto host = tarvolen::host::startHost(work / "data");
  if (!host) {
    std::fprintf(stderr, "%s\n", host.error().c_str());
    return 1;
  }
  tarvolen::host::AppState& state = **host;
  const tarvolen::core::Dispatcher core;
  auto command = [&](const char* name, const Json& args) {
    return okOrDie(tarvolen::host::runCommand(state, name, args.dump()), name);
  };

  // The flow of the import card, phase by phase.
  double listMs = 0, readMs = 0, decodeMs = 0, importMs = 0;
  auto start = Clock::now();
  const Json exported = command("read_strava_export", {{"path", zipPath.string()}});
  const Json rows = coreOrDie(core, "readStravaCsv", {{"csv", exported["csv"]}});
  listMs = msSince(start);
  const std::set<std::string> files(exported["files"].begin(), exported["files"].end());

  Json report = Json::object();
  std::vector<Json> reports;
  Json items = Json::array();
  std::size_t decoded = 0;
  auto send = [&] {
    auto sent = Clock::now();
    reports.push_back(command("import_activity_items", {{"archive", zipPath.string()}, {"items", items}}));
    importMs += msSince(sent);
    items = Json::array();
  };
  for (const Json& row : rows) {
    Json summary = nullptr;
    const std::string file = row["filename"].is_string() ? row["filename"].get<std::string>() : "";
    if (files.contains(file)) {
      auto read = Clock::now();
      // base64 text, handed to the core unchanged as the page does.
      Json bytes = command("read_import_file", {{"archive", zipPath.string()}, {"entry", file}});
      readMs += msSince(read);
      auto decode = Clock::now();
      // One call from the file's bytes to its summary: the records stay in the core.
      auto measured = core.call("measureActivityFile", {{"bytes", std::move(bytes)}});
      if (measured && (*measured)["summary"].is_object()) {
        summary = std::move((*measured)["summary"]);
        // Copies of a few recordings: the CSV's dates keep them apart.
        if (row["start"].is_string()) summary["startLocal"] = row["start"].get<std::string>().substr(0, 19);
        ++decoded;
      }
      decodeMs += msSince(decode);
    }
    auto decode = Clock::now();
    Json built = coreOrDie(core, "stravaActivityRow", {{"row", row}, {"file", summary}});
    decodeMs += msSince(decode);
    if (built.is_null()) continue;
    items.push_back({{"row", built}, {"file", files.contains(file) ? Json(file) : Json(nullptr)}});
    if (items.size() == 100) send();
  }
  if (!items.empty()) send();
  const double totalMs = msSince(start);

  // The same files read and inflated straight from the archive.
  start = Clock::now();
  std::size_t inflated = 0;
  {
    auto archive = tarvolen::host::files::ZipArchive::openFile(zipPath, tarvolen::host::files::ZipCheck::CentralDirectory);
    if (!archive) return 1;
    for (std::size_t i = 0; i < archive->entryCount(); ++i) {
      const std::string name = archive->entryName(i).value_or("");
      if (!files.contains(name)) continue;
      auto bytes = archive->read(i);
      if (!bytes) return 1;
      if (name.ends_with(".gz")) {
        auto plain = tarvolen::host::files::gunzip(*bytes);
        if (!plain) return 1;
        inflated += plain->size();
      } else {
        inflated += bytes->size();
      }
    }
  }
  const double baselineMs = msSince(start);

  // The same files through the import's own reader, the archive held between
  // files as read_import_file holds it, but no JSON: what the command boundary
  // costs on top.
  start = Clock::now();
  {
    tarvolen::host::files::ZipArchiveCache held;
    for (const std::string& name : files) {
      auto bytes = tarvolen::host::imports::ImportFileReader(zipPath.string(), &held).read(name);
      if (!bytes) return 1;
    }
  }
  const double readerMs = msSince(start);

  std::int64_t inserted = 0, duplicates = 0, kept = 0, errors = 0;
  for (const Json& r : reports) {
    inserted += r["inserted"].get<std::int64_t>();
    duplicates += r["duplicates"].get<std::int64_t>();
    kept += r["files"].get<std::int64_t>();
    errors += static_cast<std::int64_t>(r["errors"].size());
  }
  std::printf("Strava export of %d activities: %.1f MB in the ZIP, %.1f MB of activity files unpacked\n", count,
              static_cast<double>(std::filesystem::file_size(zipPath)) / 1e6, static_cast<double>(fileBytes) / 1e6);
  std::printf("rows inserted %lld, duplicates %lld, files kept %lld, errors %lld, files decoded %zu\n",
              static_cast<long long>(inserted), static_cast<long long>(duplicates), static_cast<long long>(kept),
              static_cast<long long>(errors), decoded);
  std::printf("%-58s %10s\n", "phase", "ms");
  std::printf("%-58s %10.0f\n", "read_strava_export + readStravaCsv", listMs);
  std::printf("%-58s %10.0f\n", "read_import_file per file (base64 text)", readMs);
  std::printf("%-58s %10.0f\n", "measure + row in the core (native)", decodeMs);
  std::printf("%-58s %10.0f\n", "import_activity_items, batches of 100 (files stored)", importMs);
  std::printf("%-58s %10.0f\n", "whole import", totalMs);
  std::printf("%-58s %10.0f  (%.1f MB inflated)\n", "baseline: read and inflate the same files from the ZIP", baselineMs,
              static_cast<double>(inflated) / 1e6);
  std::printf("%-58s %10.0f\n", "the same files through the import's reader, no JSON", readerMs);
  std::printf("%-58s %10.1f\n", "whole import / baseline", totalMs / baselineMs);
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return errors == 0 && inserted == count ? 0 : 1;
}
