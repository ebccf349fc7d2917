/*
 * Gets the FIT bytes out of a Garmin download. A body whose header already marks it as FIT is
 * returned as it is. Anything else is opened as a ZIP archive with strict checks, and the first
 * entry named ".fit" is read, capped at kMaxFitBytes.
 */
#include "host/files/fit_extraction.h"

#include "host/files/zip_archive.h"

namespace tarvolen::host::files {
namespace {

// Anything shorter than 12 bytes cannot hold the marker and is treated as an archive.
bool isFitFile(std::string_view bytes) { return bytes.size() >= 12 && bytes.substr(8, 4) == ".FIT"; }

bool endsWithFit(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return tail[0] == '.' && lower(tail[1]) == 'f' && lower(tail[2]) == 'i' && lower(tail[3]) == 't';
}

}  // namespace

std::expected<std::string, std::string> takeFitFile(std::string_view download) {
  if (isFitFile(download)) return std::string(download);

  auto archive = ZipArchive::openBytes(download, ZipCheck::Strict);
  if (!archive) return std::unexpected(archive.error().text);
  for (std::size_t i = 0; i < archive->entryCount(); ++i) {
    auto name = archive->entryName(i);
    // Entries whose name cannot be read are skipped like entries without ".fit".
    if (!name || !endsWithFit(*name)) continue;
    auto content = archive->read(i, kMaxFitBytes);
    if (!content) {
      // A capped read is reported with a fixed size text; any other read failure keeps the
      // reader's own text.
      return std::unexpected(content.error().tooLarge ? std::string("the .fit file is larger than 64 MB")
                                                      : content.error().text);
    }
    // Only the first matching entry is used; any later ".fit" entries are ignored.
    return std::move(*content);
  }
  return std::unexpected(std::string(kNoFitInDownloadText));
}

}  // namespace tarvolen::host::files
