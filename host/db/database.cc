/*
 * Wraps SQLite's connection, statement and transaction handles in move-only owners that release
 * them in their destructors. Every failure is turned into text, through messageOf or a fixed
 * message. A Statement keeps the raw connection pointer only so it can read error text. A
 * Transaction keeps a pointer to its Database, so it must end before that Database is destroyed.
 */
#include "host/db/database.h"

#include <sqlite3.h>

#include <climits>

namespace tarvolen::host {
namespace {

// When sqlite3_open_v2 fails to allocate, no handle exists, so the generic text for the code is
// used.
std::string messageOf(sqlite3* db, int rc) {
  // sqlite3_errmsg describes the most recent failure on the connection; fall
  // back to the generic text for the code when there is no connection.
  if (db != nullptr) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// SQLite takes lengths as int; longer texts cannot be bound or compiled.
bool fitsInt(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

}  // namespace

// ---- Statement

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement already held is finalized before the other one is taken over; finalizing a
    // null handle does nothing.
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

DbStatus Statement::check(int rc) const {
  if (rc == SQLITE_OK) return {};
  return std::unexpected(messageOf(db_, rc));
}

DbStatus Statement::bindText(int index, std::string_view value) {
  // The size is checked before the cast to int, so a huge text fails with SQLite's "too big" text
  // instead of passing a negative length.
  if (!fitsInt(value.size())) return std::unexpected(std::string(sqlite3_errstr(SQLITE_TOOBIG)));
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call.
  return check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

DbStatus Statement::bindReal(int index, double value) { return check(sqlite3_bind_double(stmt_, index, value)); }

DbStatus Statement::bindInt(int index, std::int64_t value) {
  return check(sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)));
}

DbStatus Statement::bindNull(int index) { return check(sqlite3_bind_null(stmt_, index)); }

DbResult<bool> Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The message is read before sqlite3_reset so that the reset cannot replace it.
  std::string message = messageOf(db_, rc);
  // Leave the statement reusable after a failure.
  sqlite3_reset(stmt_);
  return std::unexpected(std::move(message));
}

DbStatus Statement::run() {
  // Rows are discarded as they come; for example, a query with three rows steps four times, and
  // the fourth step returns false.
  for (;;) {
    auto row = step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
  }
}

void Statement::reset() { sqlite3_reset(stmt_); }

void Statement::clearBindings() { sqlite3_clear_bindings(stmt_); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::optional<std::string> Statement::columnText(int column) const {
  if (columnIsNull(column)) return std::nullopt;
  // sqlite3_column_text is called before sqlite3_column_bytes so that the size matches the text
  // form of the value.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);
  // A null pointer for a value that is not NULL reads as empty text.
  if (text == nullptr) return std::string();
  return std::string(text, static_cast<std::size_t>(size));
}

std::optional<double> Statement::columnReal(int column) const {
  if (columnIsNull(column)) return std::nullopt;
  return sqlite3_column_double(stmt_, column);
}

std::optional<std::int64_t> Statement::columnInt(int column) const {
  if (columnIsNull(column)) return std::nullopt;
  return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
}

// ---- Database

int Database::defaultOpenFlags() {
  // With NOMUTEX, SQLite does not serialize calls on the connection, so two threads must never use
  // it at once.
  return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
}

DbResult<Database> Database::open(const std::filesystem::path& path, int flags) {
  sqlite3* db = nullptr;
  // SQLite takes UTF-8 file names on every system.
  const std::u8string name = path.u8string();
  const int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = messageOf(db, rc);
    // SQLite usually hands back a handle even when opening fails, so it is closed here; closing a
    // null handle does nothing.
    sqlite3_close_v2(db);
    return std::unexpected(std::move(message));
  }
  // Another process on the same file (a second app, the dev server) holds its
  // lock only briefly; waiting a little turns "database is locked" into a delay.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return Database(db);
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Database::~Database() { sqlite3_close_v2(db_); }

DbResult<Statement> Database::prepare(std::string_view sql) {
  if (!fitsInt(sql.size())) return std::unexpected(std::string(sqlite3_errstr(SQLITE_TOOBIG)));
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  if (rc != SQLITE_OK) {
    // Finalizing on failure releases any handle SQLite may have set; a null handle does nothing.
    sqlite3_finalize(stmt);
    return std::unexpected(messageOf(db_, rc));
  }
  // The handle is wrapped before the checks below, so each early return finalizes it.
  Statement statement(db_, stmt);
  // SQLite yields no statement for text that holds only white space or comments.
  if (stmt == nullptr) return std::unexpected(std::string("empty SQL text"));
  // Only white space, comments and semicolons may follow the one statement.
  const std::size_t used = static_cast<std::size_t>(tail - sql.data());
  if (used < sql.size()) {
    sqlite3_stmt* extra = nullptr;
    // Compiling the tail tells a real second statement (a non-null handle) from trailing comments
    // or white space (OK with a null handle). For example, "SELECT 1; -- x" is accepted and
    // "SELECT 1; SELECT 2" is refused.
    const int extraRc = sqlite3_prepare_v2(db_, tail, static_cast<int>(sql.size() - used), &extra, nullptr);
    if (extraRc != SQLITE_OK || extra != nullptr) {
      sqlite3_finalize(extra);
      return std::unexpected(std::string("more than one statement in a prepared SQL text"));
    }
  }
  return statement;
}

DbStatus Database::exec(std::string_view script) {
  // sqlite3_exec needs a terminated string.
  const std::string text(script);
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
  if (rc == SQLITE_OK) return {};
  // SQLite's own text is preferred when it gives one, and it is released with sqlite3_free, which
  // also accepts null.
  std::string message = error != nullptr ? std::string(error) : messageOf(db_, rc);
  sqlite3_free(error);
  return std::unexpected(std::move(message));
}

DbResult<std::int64_t> Database::userVersion() {
  auto statement = prepare("PRAGMA user_version");
  if (!statement) return std::unexpected(statement.error());
  auto row = statement->step();
  if (!row) return std::unexpected(row.error());
  // No row reads as version 0.
  if (!*row) return std::int64_t{0};
  return statement->columnInt(0).value_or(0);
}

DbStatus Database::setUserVersion(std::int64_t version) {
  // PRAGMA takes no parameters; the number is formatted by us, never taken from input.
  return exec("PRAGMA user_version = " + std::to_string(version));
}

std::int64_t Database::changes() const { return sqlite3_changes64(db_); }

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

// SQLite leaves autocommit mode only while a transaction is open.
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// ---- Transaction

DbResult<Transaction> Transaction::begin(Database& db) {
  // DEFERRED takes no lock until the first read or write inside the transaction.
  auto status = db.exec("BEGIN DEFERRED");
  if (!status) return std::unexpected(status.error());
  return Transaction(db);
}

// After a commit or rollback db_ is null, so this does nothing.
Transaction::~Transaction() { rollback(); }

DbStatus Transaction::commit() {
  if (db_ == nullptr) return std::unexpected(std::string("the transaction has already ended"));
  auto status = db_->exec("COMMIT");
  // A COMMIT that fails can leave the transaction open, so it is rolled back here rather than left
  // for the destructor.
  if (!status) {
    rollback();
    return status;
  }
  // A null db_ marks the transaction as ended, so a second commit returns the "already ended"
  // error.
  db_ = nullptr;
  return {};
}

void Transaction::rollback() {
  if (db_ == nullptr) return;
  // A failed statement may already have ended the transaction.
  if (db_->inTransaction()) (void)db_->exec("ROLLBACK");
  db_ = nullptr;
}

}  // namespace tarvolen::host
