// One app per data folder: the first start holds the folder, a second start
// on the same folder asks the first to show its window, a start on another
// folder is independent, a lock left by a crashed app does not count, and a
// holder that does not answer is reported as such.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvolen::app {
namespace {

using Claim = SingleInstance::Claim;

// Runs the event loop until `done` holds or the (generous) limit has passed.
template <typename Done>
bool spinUntil(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

TEST(SingleInstanceTest, SecondStartOnTheSameFolderShowsTheFirst) {
  QTemporaryDir folder, otherFolder;
  SingleInstance first(folder.path());
  int shown = 0;
  QObject::connect(&first, &SingleInstance::showRequested, [&shown] { ++shown; });
  ASSERT_EQ(first.claim(), Claim::kFirst);

  SingleInstance second(folder.path());
  EXPECT_EQ(second.claim(), Claim::kForwarded);
  EXPECT_TRUE(spinUntil([&] { return shown == 1; })) << "shown " << shown << " times";

  SingleInstance third(folder.path());
  EXPECT_EQ(third.claim(), Claim::kForwarded);
  EXPECT_TRUE(spinUntil([&] { return shown == 2; })) << "shown " << shown << " times";

  SingleInstance elsewhere(otherFolder.path());
  EXPECT_EQ(elsewhere.claim(), Claim::kFirst);
  EXPECT_NE(SingleInstance::serverNameFor(folder.path()), SingleInstance::serverNameFor(otherFolder.path()));
  EXPECT_EQ(SingleInstance::serverNameFor(folder.path()), SingleInstance::serverNameFor(folder.path() + "/."));
}

TEST(SingleInstanceTest, LockLeftByAnEndedProcessDoesNotCount) {
  QTemporaryDir folder;
  const QString lockPath = QDir(folder.path()).filePath(QStringLiteral("tarvolen.lock"));
  const pid_t child = fork();
  if (child == 0) {
    QLockFile lock(lockPath);
    // Ends without unlocking, as a crash or a kill would.
    _exit(lock.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(lockPath));

  SingleInstance start(folder.path());
  EXPECT_EQ(start.claim(), Claim::kFirst);
}

TEST(SingleInstanceTest, HolderThatDoesNotAnswerIsReported) {
  QTemporaryDir folder;
  // Holds the folder without listening, as a hung app would.
  QLockFile held(QDir(folder.path()).filePath(QStringLiteral("tarvolen.lock")));
  ASSERT_TRUE(held.tryLock(0));

  SingleInstance start(folder.path());
  EXPECT_EQ(start.claim(), Claim::kUnreachable);
  EXPECT_TRUE(start.unreachableText().contains(QDir::toNativeSeparators(folder.path())));
}

}  // namespace
}  // namespace tarvolen::app

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
