#pragma once
// Keeps the one ZIP archive an import reads from open between commands.
//
// The page reads an export's files one command at a time; opening a large
// archive reads its whole central directory, which for an export of thousands
// of activities costs far more than reading one entry. The cache holds the last
// archive used, keyed by its canonical path, size and modification time, so a
// file replaced or rewritten at the same path is opened anew. It lets the
// archive go when another one is asked for and after an idle time, so the
// user's file is not held open for the rest of the session.
//
// Safe for concurrent callers: an archive is lent to one caller at a time (a
// libzip handle is not shared between threads); a caller arriving while it is
// out opens its own copy.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "host/files/zip_archive.h"

namespace tarvolen::host::files {

class ZipArchiveCache {
 public:
  // How long an unused archive stays open.
  static constexpr std::chrono::milliseconds kIdleRelease{10'000};

  struct Key {
    std::filesystem::path path;  // canonical
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const Key&) const = default;
  };

  // The archive while a caller uses it; given back to the cache when it ends.
  class Lease {
   public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    const ZipArchive& archive() const { return *archive_; }

   private:
    friend class ZipArchiveCache;
    Lease(ZipArchiveCache* owner, std::optional<Key> key, ZipArchive archive);
    ZipArchiveCache* owner_;
    // Empty when the file could not be identified: such an archive is not kept.
    std::optional<Key> key_;
    std::optional<ZipArchive> archive_;
  };

  explicit ZipArchiveCache(std::chrono::milliseconds idleRelease = kIdleRelease);
  ZipArchiveCache(const ZipArchiveCache&) = delete;
  ZipArchiveCache& operator=(const ZipArchiveCache&) = delete;
  // Closes the held archive. Leases must have ended.
  ~ZipArchiveCache();

  // The archive in the file at `path`, checked as ZipCheck::CentralDirectory:
  // the held one when it is the same file unchanged, else opened now (failing
  // exactly as ZipArchive::openFile does).
  std::expected<Lease, ZipOpenFault> open(const std::filesystem::path& path);

  // Whether an archive is held open now, and the canonical path it was opened
  // from.
  std::optional<std::filesystem::path> heldPath() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Held {
    Key key;
    ZipArchive archive;
  };

  void giveBack(Key key, ZipArchive archive);
  void releaseWhenIdle(std::stop_token stop);

  const std::chrono::milliseconds idleRelease_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<Held> held_;
  Clock::time_point lastUse_;
  // Started with the first archive kept; declared last so that it stops
  // before the members it uses go.
  std::jthread releaser_;
};

}  // namespace tarvolen::host::files
