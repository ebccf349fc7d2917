// The poisoning mutex: a holder leaving by exception breaks the lock for good,
// a normal release does not, and tryLock answers at once when it is held.
#include "host/poisoning_mutex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace tarvolen::host {
namespace {

TEST(PoisoningMutexTest, NormalReleaseKeepsTheLockUsable) {
  PoisoningMutex<int> mutex(1);
  {
    auto guard = mutex.lock();
    ASSERT_TRUE(guard);
    **guard = 2;
  }
  auto again = mutex.tryLock();
  ASSERT_TRUE(again);
  EXPECT_EQ(**again, 2);
  EXPECT_FALSE(mutex.isPoisoned());
}

TEST(PoisoningMutexTest, ExceptionWhileHeldPoisonsEveryLaterAttempt) {
  PoisoningMutex<int> mutex(0);
  try {
    auto guard = mutex.lock();
    ASSERT_TRUE(guard);
    throw std::runtime_error("failed halfway");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(mutex.isPoisoned());
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto waited = mutex.lock();
    ASSERT_FALSE(waited);
    EXPECT_EQ(waited.error(), "poisoned lock: another task failed inside");
    auto tried = mutex.tryLock();
    ASSERT_FALSE(tried);
    EXPECT_EQ(tried.error(), "poisoned lock: another task failed inside");
  }
}

TEST(PoisoningMutexTest, GuardTakenDuringUnwindingIsNotBlamedForIt) {
  // A destructor that locks while another exception unwinds, and releases
  // normally, must not poison: the failure was not inside this lock.
  PoisoningMutex<> mutex;
  struct LocksOnDestruction {
    PoisoningMutex<>& mutex;
    ~LocksOnDestruction() { (void)mutex.lock(); }
  };
  try {
    LocksOnDestruction locker{mutex};
    throw std::runtime_error("elsewhere");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(mutex.isPoisoned());
}

TEST(PoisoningMutexTest, TryLockFailsAtOnceWhileAnotherThreadHoldsIt) {
  PoisoningMutex<> mutex;
  auto held = mutex.lock();
  ASSERT_TRUE(held);
  std::string answer;
  std::thread other([&] {
    auto tried = mutex.tryLock("A Garmin sync is already running.");
    answer = tried ? "taken" : tried.error();
  });
  other.join();
  EXPECT_EQ(answer, "A Garmin sync is already running.");
}

}  // namespace
}  // namespace tarvolen::host
