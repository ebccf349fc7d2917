// The SQLite layer: binding and reading every kind of value, SQLite's own
// messages as errors, the one-statement rule and the transaction guard.
#include "host/db/database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/host/temp_dir.h"

namespace tarvolen::host {
namespace {

// Each test gets a new database file in its own temporary folder, holding a table t with an
// integer key, a non-null text column, a real column and an integer column.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Database::open(dir_ / "test.sqlite3");
    ASSERT_TRUE(opened) << opened.error();
    // Database comes out of open() wrapped in a result, so the fixture keeps it in an optional and
    // moves the connection in only once opening succeeded.
    db_.emplace(std::move(*opened));
    ASSERT_TRUE(db_->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL, km REAL, n INTEGER)"));
  }

  // Answers the row count of t, or -1 when the count can't be read; value_or(false) makes a failed
  // step count as no row, so the expectation fails.
  std::int64_t rowCount() {
    auto statement = db_->prepare("SELECT count(*) FROM t");
    EXPECT_TRUE(statement && statement->step().value_or(false));
    return statement->columnInt(0).value_or(-1);
  }

  testing::TempDir dir_;
  std::optional<Database> db_;
};

TEST_F(DatabaseTest, BoundValuesReadBackWithNullsAsEmpty) {
  auto insert = db_->prepare("INSERT INTO t (id, name, km, n) VALUES (?1, ?2, ?3, ?4)");
  ASSERT_TRUE(insert);
  // Text with a NUL byte, quotes and a statement fragment must arrive byte for byte.
  const std::string hostile = std::string("O'Brien\"; DROP TABLE t; --") + '\0' + "end \xF0\x9F\x8F\x83";
  // bindAll binds its arguments to parameters 1, 2, 3 and 4 in order; an empty optional binds
  // NULL, so this row gets id 1, km 12.5 and n NULL.
  ASSERT_TRUE(insert->bindAll(1, hostile, 12.5, std::optional<std::int64_t>()));
  ASSERT_TRUE(insert->run());
  // reset makes the statement ready to run again; the next bindAll replaces all four values.
  insert->reset();
  // std::nullopt stores NULL in km and true is stored as the integer 1, as the reads below check.
  ASSERT_TRUE(insert->bindAll(2, std::string_view("b"), std::nullopt, true));
  ASSERT_TRUE(insert->run());

  auto select = db_->prepare("SELECT name, km, n FROM t ORDER BY id");
  ASSERT_TRUE(select);
  ASSERT_TRUE(select->step().value_or(false));
  // Equality with hostile shows the text came back whole past its embedded NUL byte, not cut off
  // at it.
  EXPECT_EQ(select->columnText(0), hostile);
  EXPECT_EQ(select->columnReal(1), 12.5);
  // A NULL column reads back as an empty optional, not as 0.
  EXPECT_EQ(select->columnInt(2), std::nullopt);
  ASSERT_TRUE(select->step().value_or(false));
  EXPECT_EQ(select->columnReal(1), std::nullopt);
  EXPECT_EQ(select->columnInt(2), 1);
  // After the last row step() answers false; value_or(true) makes a step error fail this check as
  // well.
  EXPECT_EQ(select->step().value_or(true), false);
}

TEST_F(DatabaseTest, FailuresCarrySqlitesOwnMessage) {
  auto missing = db_->prepare("SELECT * FROM nowhere");
  ASSERT_FALSE(missing);
  // The message is SQLite's own, compared word for word, so wrapping or rewording it in Database
  // would break these checks.
  EXPECT_EQ(missing.error(), "no such table: nowhere");

  auto insert = db_->prepare("INSERT INTO t (id, name) VALUES (?1, ?2)");
  ASSERT_TRUE(insert);
  // nullptr binds NULL to name; the NOT NULL rule is only checked when the row is written, so
  // prepare and bind succeed and run fails.
  ASSERT_TRUE(insert->bindAll(1, nullptr));
  auto ran = insert->run();
  ASSERT_FALSE(ran);
  EXPECT_EQ(ran.error(), "NOT NULL constraint failed: t.name");

  // exec runs every statement in the script; the first creates u, the second fails, and the
  // failing statement's message is what comes back.
  auto script = db_->exec("CREATE TABLE u (x); CREATE TABLE u (x);");
  ASSERT_FALSE(script);
  EXPECT_EQ(script.error(), "table u already exists");
}

TEST_F(DatabaseTest, PrepareRefusesASecondStatement) {
  // A second statement is refused even when it follows a valid first one.
  EXPECT_FALSE(db_->prepare("SELECT 1; DELETE FROM t"));
  EXPECT_FALSE(db_->prepare("SELECT 1; nonsense"));
  // Whitespace alone holds no statement at all and is refused too.
  EXPECT_FALSE(db_->prepare("   "));
  // A trailing semicolon, spaces and a comment are not a second statement.
  EXPECT_TRUE(db_->prepare("SELECT 1;  -- a comment\n"));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
  {
    // The guard rolls the transaction back when it leaves scope without commit().
    auto transaction = Transaction::begin(*db_);
    ASSERT_TRUE(transaction);
    ASSERT_TRUE(db_->exec("INSERT INTO t (name) VALUES ('dropped')"));
  }  // left without commit
  EXPECT_EQ(rowCount(), 0);
  // The rollback also ends the transaction, so the connection is back in autocommit.
  EXPECT_FALSE(db_->inTransaction());

  {
    auto transaction = Transaction::begin(*db_);
    ASSERT_TRUE(transaction);
    ASSERT_TRUE(db_->exec("INSERT INTO t (name) VALUES ('kept')"));
    ASSERT_TRUE(transaction->commit());
  }
  EXPECT_EQ(rowCount(), 1);

  // A failing statement inside the transaction: the earlier write goes too.
  {
    auto transaction = Transaction::begin(*db_);
    ASSERT_TRUE(transaction);
    ASSERT_TRUE(db_->exec("INSERT INTO t (name) VALUES ('second')"));
    // The table was empty before 'kept', so 'kept' got id 1 and this insert fails; leaving the
    // scope without commit then drops 'second' as well, and the count stays 1.
    EXPECT_FALSE(db_->exec("INSERT INTO t (id, name) VALUES (1, 'duplicate id')"));
  }
  EXPECT_EQ(rowCount(), 1);
}

TEST_F(DatabaseTest, UserVersionRoundTrips) {
  // A new file starts at user_version 0.
  EXPECT_EQ(db_->userVersion(), 0);
  ASSERT_TRUE(db_->setUserVersion(7));
  EXPECT_EQ(db_->userVersion(), 7);
}

// A second connection to the same file (a second app, the dev server beside
// the app) waits for a brief write lock instead of failing with "database is
// locked".
TEST(DatabaseOpenTest, SecondConnectionWaitsForABriefLock) {
  testing::TempDir dir;
  auto first = Database::open(dir / "shared.sqlite3");
  auto second = Database::open(dir / "shared.sqlite3");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->exec("CREATE TABLE t (x)"));

  // BEGIN IMMEDIATE takes the write lock at once, and the open transaction keeps holding it until
  // COMMIT.
  ASSERT_TRUE(first->exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (1)"));
  // Releases the lock after 300 ms, so the second connection's write must wait at least that long
  // instead of failing at once.
  std::thread holder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(first->exec("COMMIT"));
  });
  // Blocks until the first connection commits; it succeeds only if this connection waits on a
  // locked database.
  auto written = second->exec("INSERT INTO t VALUES (2)");
  // Joined before the checks so the commit has finished before the count is read.
  holder.join();
  ASSERT_TRUE(written) << written.error();
  auto count = second->prepare("SELECT count(*) FROM t");
  ASSERT_TRUE(count && count->step().value_or(false));
  // Row 1 from the first connection and row 2 from the second.
  EXPECT_EQ(count->columnInt(0), 2);
}

TEST(DatabaseOpenTest, MissingFolderIsSqlitesError) {
  testing::TempDir dir;
  // SQLite creates no folders, so open fails and passes SQLite's message through unchanged.
  auto opened = Database::open(dir / "no-such-folder" / "x.sqlite3");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "unable to open database file");
}

}  // namespace
}  // namespace tarvolen::host
