#pragma once
// A small RAII layer over SQLite's C API: one connection, prepared statements
// and a transaction guard. Every failure is SQLite's own message text, which is
// exactly what the commands hand back to the page.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvolen::host {

// Success, or SQLite's message.
using DbStatus = std::expected<void, std::string>;
template <typename T>
using DbResult = std::expected<T, std::string>;

// One prepared statement. Parameter indexes start at 1 (as in "?1"), column
// indexes at 0. Text is copied when bound, so the caller's buffer may go away.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  [[nodiscard]] DbStatus bindText(int index, std::string_view value);
  [[nodiscard]] DbStatus bindReal(int index, double value);
  [[nodiscard]] DbStatus bindInt(int index, std::int64_t value);
  [[nodiscard]] DbStatus bindNull(int index);

  // Overloads for bindAll; an empty optional binds NULL, bool binds 0/1.
  [[nodiscard]] DbStatus bind(int index, std::string_view value) { return bindText(index, value); }
  [[nodiscard]] DbStatus bind(int index, const std::string& value) { return bindText(index, value); }
  [[nodiscard]] DbStatus bind(int index, const char* value) { return bindText(index, value); }
  [[nodiscard]] DbStatus bind(int index, double value) { return bindReal(index, value); }
  [[nodiscard]] DbStatus bind(int index, int value) { return bindInt(index, value); }
  [[nodiscard]] DbStatus bind(int index, unsigned value) { return bindInt(index, value); }
  [[nodiscard]] DbStatus bind(int index, long value) { return bindInt(index, value); }
  [[nodiscard]] DbStatus bind(int index, long long value) { return bindInt(index, value); }
  [[nodiscard]] DbStatus bind(int index, bool value) { return bindInt(index, value ? 1 : 0); }
  [[nodiscard]] DbStatus bind(int index, std::nullptr_t) { return bindNull(index); }
  [[nodiscard]] DbStatus bind(int index, std::nullopt_t) { return bindNull(index); }
  template <typename T>
  [[nodiscard]] DbStatus bind(int index, const std::optional<T>& value) {
    return value ? bind(index, *value) : bindNull(index);
  }

  // Binds the values to ?1, ?2, … in order; stops at the first failure.
  template <typename... Values>
  [[nodiscard]] DbStatus bindAll(const Values&... values) {
    DbStatus status;
    int index = 0;
    ((status = status ? bind(++index, values) : status), ...);
    return status;
  }

  // Advances once: true when a row is ready to read, false when finished.
  [[nodiscard]] DbResult<bool> step();
  // Steps until finished (for statements whose rows, if any, are not wanted).
  [[nodiscard]] DbStatus run();
  // Makes the statement ready to run again; bindings are kept.
  void reset();
  void clearBindings();

  // Column readers for the current row; NULL reads as an empty optional.
  // SQLite converts between storage classes as usual (a REAL read as an
  // integer is truncated).
  int columnCount() const;
  bool columnIsNull(int column) const;
  std::optional<std::string> columnText(int column) const;
  std::optional<double> columnReal(int column) const;
  std::optional<std::int64_t> columnInt(int column) const;

  sqlite3_stmt* handle() const { return stmt_; }

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  DbStatus check(int rc) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// How long a statement waits for another connection's lock before it fails
// with "database is locked".
inline constexpr int kBusyTimeoutMs = 5000;

// One open connection. Not thread-safe by itself: the application keeps it
// behind the database lock (see app_state.h). Opened connections wait up to
// kBusyTimeoutMs for a lock held by another connection.
class Database {
 public:
  // The flags the application opens its file with: read-write, create when
  // missing, URI file names allowed, no SQLite connection mutex.
  static int defaultOpenFlags();

  // Opens `path` with `flags` (SQLITE_OPEN_* values).
  [[nodiscard]] static DbResult<Database> open(const std::filesystem::path& path,
                                               int flags = defaultOpenFlags());

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Compiles one statement (text after the first statement is an error, so a
  // fixed SQL text cannot smuggle in a second one).
  [[nodiscard]] DbResult<Statement> prepare(std::string_view sql);
  // Runs a semicolon-separated script of statements without parameters.
  [[nodiscard]] DbStatus exec(std::string_view script);

  // PRAGMA user_version.
  [[nodiscard]] DbResult<std::int64_t> userVersion();
  [[nodiscard]] DbStatus setUserVersion(std::int64_t version);

  // Rows changed by the last INSERT, UPDATE or DELETE.
  std::int64_t changes() const;
  std::int64_t lastInsertRowId() const;
  // True while a transaction is open on this connection.
  bool inTransaction() const;

  sqlite3* handle() const { return db_; }

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

// A deferred transaction: BEGIN on creation, ROLLBACK on destruction unless
// committed. A failed commit is rolled back too, so the data stays as before.
class Transaction {
 public:
  [[nodiscard]] static DbResult<Transaction> begin(Database& db);

  Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  Transaction& operator=(Transaction&&) = delete;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  [[nodiscard]] DbStatus commit();
  void rollback();

 private:
  explicit Transaction(Database& db) : db_(&db) {}
  Database* db_;
};

}  // namespace tarvolen::host
