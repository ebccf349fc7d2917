#pragma once
// A mutex that owns its data and stays broken once a holder has failed.
//
// When the code holding the lock leaves by an exception, the data may be half
// changed, so the lock is marked poisoned: every later lock() or tryLock() fails
// with kPoisonedLockText for the rest of the process's life. The guard notices
// the exception by comparing std::uncaught_exceptions() with the count when it
// was taken.
#include <atomic>
#include <exception>
#include <expected>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tarvolen::host {

inline constexpr std::string_view kPoisonedLockText = "poisoned lock: another task failed inside";
// tryLock's default answer when another task holds the lock.
inline constexpr std::string_view kLockBusyText = "the lock is held by another task";

// T is the protected data; std::monostate for a lock with no data.
template <typename T = std::monostate>
class PoisoningMutex {
 public:
  class Guard {
   public:
    Guard(Guard&& other) noexcept
        : owner_(std::exchange(other.owner_, nullptr)),
          lock_(std::move(other.lock_)),
          exceptionsAtEntry_(other.exceptionsAtEntry_) {}
    Guard& operator=(Guard&&) = delete;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() {
      if (owner_ != nullptr && std::uncaught_exceptions() > exceptionsAtEntry_) {
        owner_->poisoned_.store(true);
      }
    }

    T& operator*() const { return owner_->data_; }
    T* operator->() const { return &owner_->data_; }

   private:
    friend class PoisoningMutex;
    Guard(PoisoningMutex* owner, std::unique_lock<std::mutex> lock)
        : owner_(owner), lock_(std::move(lock)), exceptionsAtEntry_(std::uncaught_exceptions()) {}

    PoisoningMutex* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptionsAtEntry_;
  };

  template <typename... Args>
  explicit PoisoningMutex(Args&&... args) : data_(std::forward<Args>(args)...) {}
  PoisoningMutex(const PoisoningMutex&) = delete;
  PoisoningMutex& operator=(const PoisoningMutex&) = delete;

  // Waits for the lock.
  [[nodiscard]] std::expected<Guard, std::string> lock() {
    if (poisoned_.load()) return std::unexpected(std::string(kPoisonedLockText));
    std::unique_lock<std::mutex> lock(mutex_);
    // Checked again: the holder we waited for may have failed.
    if (poisoned_.load()) return std::unexpected(std::string(kPoisonedLockText));
    return Guard(this, std::move(lock));
  }

  // Takes the lock only when it is free; otherwise fails with `busyText`.
  [[nodiscard]] std::expected<Guard, std::string> tryLock(std::string_view busyText = kLockBusyText) {
    if (poisoned_.load()) return std::unexpected(std::string(kPoisonedLockText));
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::unexpected(std::string(busyText));
    if (poisoned_.load()) return std::unexpected(std::string(kPoisonedLockText));
    return Guard(this, std::move(lock));
  }

  bool isPoisoned() const { return poisoned_.load(); }

 private:
  std::mutex mutex_;
  std::atomic<bool> poisoned_{false};
  T data_;
};

}  // namespace tarvolen::host
