/*
 * Runs the shared SQL calls on one SQLite connection. Open configures the connection and migrates
 * it; afterwards Transact wraps each action in BEGIN and COMMIT or ROLLBACK. Inside,
 * SqlTransaction creates short-lived Query objects, which borrow statements kept by Prepare and
 * return them reset. Failures travel as exceptions up to Transact or Migrate, where they are
 * logged and become false.
 */
#include "storage/SqliteStorage.h"

#include <sqlite3.h>

#include <stdexcept>

#include "Log.h"
#include "storage/Schema.h"
#include "storage/SqlTransaction.h"

namespace server {
namespace {

// A failed SQLite call inside a transaction; Transact turns it into false.
struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One use of a kept statement: binds by position, steps, and resets it when done.
class Query {
 public:
  using Store = SqliteStorage;
  // The game ids' column compares with SQLite's NOCASE: ASCII case ignored.
  static constexpr const char* kFindAccount = "SELECT id, name, password_hash FROM accounts WHERE name = ?";

  // Two live Query objects with the same SQL would share one statement and disturb each other, so
  // one must end before the next begins.
  Query(SqliteStorage& store, const char* sql) : db_(store.Handle()), stmt_(store.Prepare(sql)) {}
  ~Query() {
    // An INSERT with RETURNING is still on its row at this point, and SQLite refuses to commit
    // while a writing statement is unfinished. Clearing the bindings also releases the copied
    // texts.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Query& Bind(std::int64_t value) {
    // SQLite numbers parameters from 1, hence the increment first; result columns count from 0.
    Check(sqlite3_bind_int64(stmt_, ++bound_, value));
    return *this;
  }
  Query& Bind(std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive the
    // call.
    Check(sqlite3_bind_text(stmt_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Query& BindBlob(std::string_view bytes) {
    Check(sqlite3_bind_blob(stmt_, ++bound_, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while a row is there to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Kept apart from other failures so that Run can turn just this one into false.
    if (rc == SQLITE_CONSTRAINT) throw ConstraintError();
    throw SqliteError(sqlite3_errmsg(db_));
  }
  // Runs a statement that returns no row; false when it broke a constraint.
  bool Run() {
    try {
      // One step also suffices for INSERT with RETURNING: SQLite makes all changes in the first
      // step, and the row stays readable through Int.
      Step();
      return true;
    } catch (const ConstraintError&) {
      return false;
    }
  }
  std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) {
    // The text must be fetched before its byte count, since fetching may convert the value. A NULL
    // column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
  }
  // Counts for the connection's latest completed change, so read it before another statement runs.
  int Changes() { return sqlite3_changes(db_); }

  struct ConstraintError {};

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw SqliteError(sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  int bound_ = 0;
};

bool Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  Log("storage: %s", error ? error : "failed");
  sqlite3_free(error);
  return false;
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, bool synchronousFull) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    Log("storage: cannot open %s: %s", Printable(path).c_str(), db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, and it must be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the handle, so the early return below closes it through the
  // destructor.
  std::unique_ptr<SqliteStorage> store(new SqliteStorage(db));
  // Waits up to 5000 ms for another connection's lock before giving up.
  sqlite3_busy_timeout(db, 5000);
  // Foreign keys are off by default on each connection and cannot be switched inside a
  // transaction, so this comes before Migrate.
  const char* setup =
      synchronousFull ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;"
                      : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;";
  if (!Exec(db, setup) || !store->Migrate()) return nullptr;
  return store;
}

SqliteStorage::~SqliteStorage() {
  // SQLite does not close a connection that still has prepared statements, so they go first.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteStorage::Prepare(const char* sql) {
  // The key is the pointer, not the text: callers must pass literals or other strings that live
  // and stay unchanged as long as the store.
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    throw SqliteError(sqlite3_errmsg(db_));
  statements_[sql] = stmt;
  return stmt;
}

bool SqliteStorage::Migrate() {
  if (!Exec(db_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)")) return false;
  int current = 0;
  try {
    current = SqlTransaction<Query>(*this).SchemaVersion();
  } catch (const SqliteError& error) {
    Log("storage: %s", error.what());
    return false;
  }
  for (const Migration& migration : Migrations()) {
    if (migration.version <= current) continue;
    // One transaction per migration: if number 3 fails, number 2 stays applied and recorded, and
    // the next open resumes at 3.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    bool ok = Exec(db_, migration.sqlite);
    if (ok) {
      try {
        SqlTransaction<Query>(*this).RecordMigration(migration.version);
      } catch (const SqliteError& error) {
        Log("storage: %s", error.what());
        ok = false;
      }
    }
    if (!ok) {
      Exec(db_, "ROLLBACK");
      Log("storage: migration %d failed", migration.version);
      return false;
    }
    if (!Exec(db_, "COMMIT")) return false;
    Log("storage: schema at version %d", migration.version);
  }
  return true;
}

bool SqliteStorage::Transact(const std::function<bool(Transaction&)>& action) {
  // Takes the write lock at once, so an action that reads first cannot lose its turn when it later
  // writes. A Transact inside an action fails here, as SQLite does not nest BEGIN.
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  bool keep = false;
  try {
    SqlTransaction<Query> transaction(*this);
    keep = action(transaction);
  } catch (const SqliteError& error) {
    Log("storage: %s", error.what());
  } catch (const Query::ConstraintError&) {
    Log("storage: a rule of the schema refused a change");
  }
  // A refused action, a caught error and a failed COMMIT all reach the ROLLBACK, which leaves the
  // connection ready for the next BEGIN.
  if (keep && Exec(db_, "COMMIT")) return true;
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace server
