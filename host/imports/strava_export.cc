/*
 * Finds a Strava bulk export's activities.csv and the activity files beside it, from either a zip
 * archive or an unpacked folder. readStravaExport checks what the path is and hands it to
 * readZipExport or readFolderExport. Each of those fills one StravaExport with the CSV text and
 * the relative names of the files isActivityFileName accepts. Every failure becomes a user text.
 */
#include "host/imports/strava_export.h"

#include <filesystem>
#include <system_error>

#include "host/commands/json_text_checks.h"
#include "host/files/zip_archive.h"
#include "host/imports/activity_file_name.h"
#include "host/imports/plain_file.h"

namespace tarvolen::host::imports {
namespace {

constexpr std::string_view kCsvName = "activities.csv";

// Compares the extension in ASCII without regard to case; the size test first rules out anything
// but a dot and three characters, so "archive.ZIP" passes and "archive.zipx" fails.
bool hasZipExtension(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (extension.size() != 4) return false;
  std::string lower;
  for (char c : extension) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == ".zip";
}

std::expected<StravaExport, std::string> readZipExport(const std::filesystem::path& path) {
  auto archive = files::ZipArchive::openFile(path, files::ZipCheck::CentralDirectory);
  if (!archive) {
    // A file error (the path cannot be opened or read) keeps its own text; any other failure means
    // the bytes are not a readable zip.
    if (archive.error().fileError) return std::unexpected(archive.error().text);
    return std::unexpected("not a zip file: " + archive.error().text);
  }
  StravaExport result;
  bool haveCsv = false;
  for (std::size_t i = 0; i < archive->entryCount(); ++i) {
    const auto name = archive->entryName(i);
    // Finder's resource forks ("__MACOSX/…") copy the real entries' names.
    if (!name || name->find("__MACOSX") != std::string::npos) continue;
    // Any entry whose name ends in activities.csv counts, at any depth; when several do, the last
    // one read replaces the CSV taken before it.
    if (name->ends_with(kCsvName)) {
      auto csv = archive->read(i);
      if (!csv) return std::unexpected(csv.error().tooLarge ? tooLargeText(*name) : *name + ": " + csv.error().text);
      result.csv = std::move(*csv);
      haveCsv = true;
    } else if (isActivityFileName(*name)) {
      result.files.push_back(*name);
    }
  }
  if (!haveCsv) return std::unexpected(std::string("This zip has no activities.csv: is it a Strava export?"));
  return result;
}

std::expected<StravaExport, std::string> readFolderExport(const std::filesystem::path& path) {
  StravaExport result;
  auto csv = readPlainFile(path / kCsvName);
  if (!csv) {
    if (csv.error().tooLarge) return std::unexpected(csv.error().text);
    return std::unexpected(std::string("This folder has no activities.csv: is it a Strava export?"));
  }
  result.csv = std::move(*csv);
  std::error_code error;
  std::filesystem::directory_iterator entries(path / "activities", error);
  // A missing or unreadable activities folder is not an error: the export is answered with its CSV
  // and an empty file list.
  if (error) return result;  // no activities folder: no files
  for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
    // An iteration error ends the listing without failing, keeping the names found so far.
    if (error) break;
    const std::string name = it->path().filename().string();
    // A name that is not UTF-8 could not be asked for again through a command.
    if (!isValidUtf8(name) || !isActivityFileName(name)) continue;
    std::error_code kind;
    if (it->is_directory(kind)) continue;
    result.files.push_back("activities/" + name);
  }
  return result;
}

}  // namespace

std::expected<StravaExport, std::string> readStravaExport(const std::string& text) {
  const std::filesystem::path path(text);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // status follows links, so a link to a zip or a folder is accepted; a regular file without the
  // zip extension falls through to the pick text.
  if (!error && std::filesystem::is_regular_file(status) && hasZipExtension(path)) return readZipExport(path);
  if (!error && std::filesystem::is_directory(status)) return readFolderExport(path);
  return std::unexpected(std::string("Pick the Strava export zip or its unzipped folder."));
}

}  // namespace tarvolen::host::imports
