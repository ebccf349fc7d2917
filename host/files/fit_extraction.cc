#include "host/files/fit_extraction.h"

#include <zip.h>

#include <memory>

namespace tarvolen::host::files {
namespace {

bool isFitFile(std::string_view bytes) { return bytes.size() >= 12 && bytes.substr(8, 4) == ".FIT"; }

bool endsWithFit(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return tail[0] == '.' && lower(tail[1]) == 'f' && lower(tail[2]) == 'i' && lower(tail[3]) == 't';
}

std::string zipErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::expected<std::string, std::string> readEntry(zip_t* archive, zip_uint64_t index) {
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
  if (!entry) return std::unexpected(std::string(zip_strerror(archive)));
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
    if (n < 0) return std::unexpected(std::string(zip_file_strerror(entry.get())));
    if (n == 0) break;
    if (content.size() + static_cast<std::size_t>(n) > kMaxFitBytes) {
      return std::unexpected(std::string("the .fit file is larger than 64 MB"));
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

}  // namespace

std::expected<std::string, std::string> takeFitFile(std::string_view download) {
  if (isFitFile(download)) return std::string(download);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(download.data(), download.size(), 0, &error);
  if (source == nullptr) return std::unexpected(zipErrorText(&error));
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_source_free(source);
    return std::unexpected(zipErrorText(&error));
  }
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name == nullptr || !endsWithFit(name)) continue;
    return readEntry(archive.get(), static_cast<zip_uint64_t>(i));
  }
  return std::unexpected(std::string(kNoFitInDownloadText));
}

}  // namespace tarvolen::host::files
