/*
 * Wraps libzip for read-only access. openFile and openBytes each build a zip source and hand it to
 * openSource, which opens the archive and settles who frees the source. The handle then lives in
 * ZipArchive's unique_ptr and is discarded by Closer. Lookups go straight to libzip by index or
 * exact name, and read streams one entry through a 64 KiB buffer, checking the cap as bytes are
 * inflated.
 */
#include "host/files/zip_archive.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tarvolen::host::files {
namespace {

std::string zipErrorText(zip_error_t* error) {
  // Copied before zip_error_fini, which releases the error's storage, including this message.
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// Opens the archive a source holds; the source is freed when that fails (the
// archive owns it otherwise). Finishes `error` either way.
std::expected<zip_t*, ZipOpenFault> openSource(zip_source_t* source, ZipCheck check, zip_error_t* error) {
  // ZIP_CHECKCONS adds libzip's consistency checks for Strict; either way the archive is opened
  // read-only.
  const int flags = ZIP_RDONLY | (check == ZipCheck::Strict ? ZIP_CHECKCONS : 0);
  zip_t* archive = zip_open_from_source(source, flags, error);
  if (archive == nullptr) {
    zip_source_free(source);
    return std::unexpected(ZipOpenFault{false, zipErrorText(error)});
  }
  zip_error_fini(error);
  return archive;
}

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

void ZipArchive::Closer::operator()(zip_t* archive) const { zip_discard(archive); }

std::expected<ZipArchive, ZipOpenFault> ZipArchive::openFile(const std::filesystem::path& path, ZipCheck check) {
  std::error_code kind;
  // A directory is rejected before fopen with the system's EISDIR text; when the check itself
  // fails it reads as false and fopen reports the real error.
  if (std::filesystem::is_directory(path, kind)) {
    return std::unexpected(ZipOpenFault{true, std::generic_category().message(EISDIR)});
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::unexpected(ZipOpenFault{true, std::generic_category().message(errno)});
  zip_error_t error;
  zip_error_init(&error);
  // The source owns the FILE from here on and closes it.
  zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
  if (source == nullptr) {
    std::fclose(file);
    return std::unexpected(ZipOpenFault{true, zipErrorText(&error)});
  }
  auto archive = openSource(source, check, &error);
  if (!archive) return std::unexpected(archive.error());
  return ZipArchive(*archive);
}

std::expected<ZipArchive, ZipOpenFault> ZipArchive::openBytes(std::string_view bytes, ZipCheck check) {
  zip_error_t error;
  zip_error_init(&error);
  // A free flag of 0 means libzip reads the caller's bytes in place and never frees them. Every
  // failure here is reported as not a readable archive, not as a file error.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) return std::unexpected(ZipOpenFault{false, zipErrorText(&error)});
  auto archive = openSource(source, check, &error);
  if (!archive) return std::unexpected(archive.error());
  return ZipArchive(*archive);
}

std::size_t ZipArchive::entryCount() const {
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  // A negative count, libzip's error value, reads as an empty archive.
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::optional<std::string> ZipArchive::entryName(std::size_t index) const {
  const char* name = zip_get_name(archive_.get(), index, 0);
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

std::optional<std::size_t> ZipArchive::find(std::string_view name) const {
  // Names with a NUL byte cannot be in the archive's table.
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  // Flags 0 ask for an exact, case-sensitive match; the copy supplies the terminating NUL that a
  // string_view lacks.
  const zip_int64_t index = zip_name_locate(archive_.get(), std::string(name).c_str(), 0);
  if (index < 0) return std::nullopt;
  return static_cast<std::size_t>(index);
}

std::expected<std::string, ReadFault> ZipArchive::read(std::size_t index, std::size_t cap) const {
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive_.get(), index, 0));
  if (!entry) return std::unexpected(ReadFault{false, zip_strerror(archive_.get())});
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
    if (n < 0) return std::unexpected(ReadFault{false, zip_file_strerror(entry.get())});
    if (n == 0) break;
    // Stops inflating as soon as the content passes the cap, whatever size
    // the entry declares.
    if (static_cast<std::size_t>(n) > cap - content.size()) return std::unexpected(ReadFault{true, {}});
    // Because content never exceeds cap, the subtraction above cannot wrap. With cap at 100 KiB,
    // the first 64 KiB chunk is appended and the second fails against the 36 KiB left; content of
    // exactly cap bytes is returned.
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

}  // namespace tarvolen::host::files
