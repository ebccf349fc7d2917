#pragma once
// The one ZIP reader of the host: entries listed in archive order, found by
// exact name, and read with the read cap enforced while inflating, so an
// entry whose declared size lies (a "ZIP bomb") costs at most kReadCap bytes.
#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/capped_read.h"

struct zip;  // libzip's archive handle (zip_t)

namespace tarvolen::host::files {

// How carefully the archive is checked when it is opened.
enum class ZipCheck {
  // Every local header is compared with the central directory (costs one seek
  // per entry: for small downloads).
  Strict,
  // The central directory alone (large exports opened once per file).
  CentralDirectory,
};

struct ZipOpenFault {
  // True when the file itself could not be opened (text is the system's);
  // false when it was opened but is not a readable ZIP archive (libzip's text).
  bool fileError = false;
  std::string text;
};

class ZipArchive {
 public:
  // The archive in the file at `path`.
  static std::expected<ZipArchive, ZipOpenFault> openFile(const std::filesystem::path& path, ZipCheck check);
  // The archive held in `bytes`, which must outlive the ZipArchive.
  static std::expected<ZipArchive, ZipOpenFault> openBytes(std::string_view bytes, ZipCheck check);

  std::size_t entryCount() const;
  // The entry's name (UTF-8; names stored in the old DOS code page are
  // converted), or empty when libzip cannot give one.
  std::optional<std::string> entryName(std::size_t index) const;
  // The first entry whose name is exactly `name`.
  std::optional<std::size_t> find(std::string_view name) const;
  // The decompressed content of entry `index`, at most `cap` bytes; content
  // going past `cap` is a fault with tooLarge set. A damaged entry (bad CRC,
  // broken deflate data) fails with libzip's text.
  std::expected<std::string, ReadFault> read(std::size_t index, std::size_t cap = kReadCap) const;

 private:
  struct Closer {
    void operator()(::zip* archive) const;
  };
  explicit ZipArchive(::zip* archive) : archive_(archive) {}
  std::unique_ptr<::zip, Closer> archive_;
};

}  // namespace tarvolen::host::files
