#include "host/files/zip_archive_cache.h"

#include <system_error>
#include <utility>

namespace tarvolen::host::files {
namespace {

// What identifies the file's present content, or nothing when it cannot be
// told (then the archive is opened for this caller alone).
std::optional<ZipArchiveCache::Key> keyOf(const std::filesystem::path& path) {
  std::error_code error;
  ZipArchiveCache::Key key;
  key.path = std::filesystem::canonical(path, error);
  if (error) return std::nullopt;
  key.size = std::filesystem::file_size(key.path, error);
  if (error) return std::nullopt;
  key.modified = std::filesystem::last_write_time(key.path, error);
  if (error) return std::nullopt;
  return key;
}

}  // namespace

ZipArchiveCache::Lease::Lease(ZipArchiveCache* owner, std::optional<Key> key, ZipArchive archive)
    : owner_(owner), key_(std::move(key)), archive_(std::move(archive)) {}

ZipArchiveCache::Lease::Lease(Lease&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), key_(std::move(other.key_)), archive_(std::move(other.archive_)) {
  other.key_.reset();
  other.archive_.reset();
}

ZipArchiveCache::Lease::~Lease() {
  if (owner_ != nullptr && key_ && archive_) owner_->giveBack(std::move(*key_), std::move(*archive_));
}

ZipArchiveCache::ZipArchiveCache(std::chrono::milliseconds idleRelease) : idleRelease_(idleRelease) {}

ZipArchiveCache::~ZipArchiveCache() {
  releaser_.request_stop();
  if (releaser_.joinable()) releaser_.join();
}

std::expected<ZipArchiveCache::Lease, ZipOpenFault> ZipArchiveCache::open(const std::filesystem::path& path) {
  std::optional<Key> key = keyOf(path);
  std::optional<Held> other;
  {
    std::lock_guard lock(mutex_);
    if (held_ && key && held_->key == *key) {
      Lease lease(this, std::move(key), std::move(held_->archive));
      held_.reset();
      return lease;
    }
    // Another archive, or this one changed: the held one goes.
    other = std::move(held_);
    held_.reset();
  }
  other.reset();  // closed outside the lock
  auto opened = ZipArchive::openFile(path, ZipCheck::CentralDirectory);
  if (!opened) return std::unexpected(std::move(opened.error()));
  return Lease(this, std::move(key), std::move(*opened));
}

std::optional<std::filesystem::path> ZipArchiveCache::heldPath() const {
  std::lock_guard lock(mutex_);
  if (!held_) return std::nullopt;
  return held_->key.path;
}

void ZipArchiveCache::giveBack(Key key, ZipArchive archive) {
  std::optional<Held> replaced;
  {
    std::lock_guard lock(mutex_);
    // Two callers used two copies at once: the one given back last is kept.
    replaced = std::move(held_);
    held_.emplace(Held{std::move(key), std::move(archive)});
    lastUse_ = Clock::now();
    if (!releaser_.joinable()) {
      releaser_ = std::jthread([this](std::stop_token stop) { releaseWhenIdle(stop); });
    }
  }
  wake_.notify_all();
}

void ZipArchiveCache::releaseWhenIdle(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (!held_) {
      wake_.wait(lock, stop, [this] { return held_.has_value(); });
      continue;
    }
    const auto deadline = lastUse_ + idleRelease_;
    if (Clock::now() < deadline) {
      // Woken early only to stop; a use in between moves the deadline on.
      wake_.wait_until(lock, stop, deadline, [] { return false; });
      continue;
    }
    std::optional<Held> idle = std::move(held_);
    held_.reset();
    lock.unlock();
    idle.reset();  // closed outside the lock
    lock.lock();
  }
}

}  // namespace tarvolen::host::files
