/*
 * Reads one activity file, checked by name, from a folder, a ZIP archive or a plain path. The
 * constructor chooses the kind once and opens the ZIP, either directly or through the cache.
 * `read` checks the name, dispatches on the kind in `readRaw`, then gunzips ".gz" content. Entry
 * names that are absolute, climb with "..", or resolve outside the folder are refused before
 * reading.
 */
#include "host/imports/import_file_reader.h"

#include <algorithm>
#include <system_error>

#include "host/files/gzip_stream.h"
#include "host/imports/activity_file_name.h"
#include "host/imports/plain_file.h"

namespace tarvolen::host::imports {
namespace {

std::string text(std::string_view entry, std::string_view rest) { return std::string(entry) + std::string(rest); }

// Whether `inner` lies below `outer` (both canonical).
bool liesInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // `std::mismatch` walks both paths component by component. "inner" lies inside only if all of
  // `outer` matched and `inner` has at least one more component. For example, /a/b/c is inside
  // /a/b, while /a/bc is not, and /a/b is not inside itself.
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() && i != inner.end();
}

}  // namespace

bool escapesArchive(std::string_view name) {
  if (name.empty()) return false;
  // A leading slash or backslash, or a drive letter followed by a colon, makes the name absolute.
  if (name.front() == '/' || name.front() == '\\') return true;
  const bool driveLetter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
  if (name.size() >= 2 && driveLetter && name[1] == ':') return true;
  std::size_t start = 0;
  // The `<=` lets the last segment, after the final separator, be tested too. For example,
  // "a/../b" splits into "a", "..", "b" and is refused, while "..." is not "..".
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

ImportFileReader::ImportFileReader(const std::optional<std::string>& archive, files::ZipArchiveCache* zips) {
  if (!archive) return;
  archive_ = *archive;
  std::error_code error;
  // A status error counts as "not a folder", so the path is then treated as a ZIP, and its open
  // error is what gets reported.
  if (std::filesystem::is_directory(archive_, error)) {
    kind_ = Kind::Folder;
    return;
  }
  kind_ = Kind::Zip;
  if (zips != nullptr) {
    auto lent = zips->open(archive_);
    if (!lent) {
      // Only the error text is kept, so every later read fails with the same message.
      zipOpenError_ = lent.error().text;
      return;
    }
    lease_.emplace(std::move(*lent));
    return;
  }
  auto opened = files::ZipArchive::openFile(archive_, files::ZipCheck::CentralDirectory);
  if (!opened) {
    zipOpenError_ = opened.error().text;
    return;
  }
  zip_.emplace(std::move(*opened));
}

const files::ZipArchive* ImportFileReader::zip() const {
  if (lease_) return &lease_->archive();
  return zip_ ? &*zip_ : nullptr;
}

std::expected<std::string, std::string> ImportFileReader::read(std::string_view entry) const {
  if (!isActivityFileName(entry)) return std::unexpected(text(entry, ": not a FIT, GPX or TCX file"));
  auto bytes = readRaw(entry);
  // Errors and non-gzip entries come back unchanged.
  if (!bytes || !isGzipName(entry)) return bytes;
  auto inflated = files::gunzip(*bytes);
  if (!inflated) {
    // Decompressed content past the read cap gets the same "larger than 64 MB" text as a large
    // entry.
    return std::unexpected(inflated.error().tooLarge ? tooLargeText(entry) : text(entry, ": " + inflated.error().text));
  }
  return std::move(*inflated);
}

std::expected<std::string, std::string> ImportFileReader::readRaw(std::string_view entry) const {
  switch (kind_) {
    case Kind::Zip:
      return readFromZip(entry);
    case Kind::Folder:
      return readFromFolder(entry);
    case Kind::PlainFiles:
      break;
  }
  // Plain-files mode: the entry is taken as a filesystem path.
  auto bytes = readPlainFile(std::filesystem::path(entry));
  if (!bytes) return std::unexpected(bytes.error().text);
  return std::move(*bytes);
}

std::expected<std::string, std::string> ImportFileReader::readFromZip(std::string_view entry) const {
  const files::ZipArchive* archive = zip();
  if (archive == nullptr) return std::unexpected(zipOpenError_);
  // Entries are only ever read by name, never unpacked; a name that would
  // climb out of the export is still refused, as in a folder.
  if (escapesArchive(entry)) return std::unexpected(text(entry, " is outside the export"));
  const auto index = archive->find(entry);
  if (!index) return std::unexpected(text(entry, " is not in the export"));
  auto bytes = archive->read(*index);
  if (!bytes) {
    return std::unexpected(bytes.error().tooLarge ? tooLargeText(entry) : text(entry, ": " + bytes.error().text));
  }
  return std::move(*bytes);
}

std::expected<std::string, std::string> ImportFileReader::readFromFolder(std::string_view entry) const {
  std::error_code error;
  // Links are resolved, so a link inside the folder that points elsewhere is
  // judged by where it points.
  const auto file = std::filesystem::canonical(archive_ / std::filesystem::path(entry), error);
  // Canonicalising fails for a path that does not exist, which is reported as missing.
  if (error) return std::unexpected(text(entry, " is missing"));
  const auto folder = std::filesystem::canonical(archive_, error);
  if (error) return std::unexpected(error.message());
  if (!liesInside(file, folder)) return std::unexpected(text(entry, " is outside the export"));
  auto bytes = readPlainFile(file);
  if (!bytes) return std::unexpected(bytes.error().text);
  return std::move(*bytes);
}

}  // namespace tarvolen::host::imports
