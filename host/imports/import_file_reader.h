#pragma once
// Reading one activity file for an import: out of a Strava export (a ZIP
// archive or the folder it unpacks to) or, without an export, from its own
// path; decompressed when its name ends in ".gz".
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/zip_archive_cache.h"

namespace tarvolen::host::imports {

class ImportFileReader {
 public:
  // A reader for entries of `archive` (a folder, else a ZIP file opened once
  // here, or taken from `zips` when that holds it unchanged, and given back to
  // `zips` when the reader ends), or for plain file paths when there is no
  // archive. A ZIP that cannot be opened is remembered: each read then fails
  // with its text.
  explicit ImportFileReader(const std::optional<std::string>& archive, files::ZipArchiveCache* zips = nullptr);

  // The bytes of `entry`. Fails with one finished text:
  //   "{entry}: not a FIT, GPX or TCX file"  not an activity file name
  //   "{entry} is not in the export"         no ZIP entry of that exact name
  //   "{entry} is outside the export"        a ZIP entry name that is absolute or
  //                                          climbs with "..", or a folder entry whose
  //                                          real path (links resolved) leaves the folder
  //   "{entry} is missing"                   no such file in the folder
  //   "{entry} is larger than 64 MB"         a ZIP entry or gzip content past the read cap
  //   "{path} is larger than 64 MB"          a plain file past the read cap
  //   "{entry}: {error}"                     a damaged entry or gzip stream
  // and the file or archive error's own text.
  std::expected<std::string, std::string> read(std::string_view entry) const;

 private:
  enum class Kind { PlainFiles, Folder, Zip };
  std::expected<std::string, std::string> readRaw(std::string_view entry) const;
  std::expected<std::string, std::string> readFromZip(std::string_view entry) const;
  std::expected<std::string, std::string> readFromFolder(std::string_view entry) const;

  Kind kind_ = Kind::PlainFiles;
  std::filesystem::path archive_;
  // The opened ZIP, from either of the two members below; null when it could
  // not be opened.
  const files::ZipArchive* zip() const;

  std::optional<files::ZipArchiveCache::Lease> lease_;
  std::optional<files::ZipArchive> zip_;
  std::string zipOpenError_;
};

// True for a ZIP entry name that would point outside the archive's root if it
// were unpacked: absolute ("/x", "\x", "C:x") or with a ".." step.
bool escapesArchive(std::string_view entryName);

}  // namespace tarvolen::host::imports
