// The embedded store: one SQLite database file in write-ahead-log mode, its
// schema brought up to date by numbered migrations at open, every query a
// prepared statement. A completed transaction survives the process being
// killed (write-ahead log; with `synchronousFull` also a power cut).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "storage/Storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStorage : public Storage {
 public:
  // Opens (and creates) the database at `path` (":memory:" for a private
  // one) and applies the migrations it lacks; null when that fails (logged).
  static std::unique_ptr<SqliteStorage> Open(const std::string& path, bool synchronousFull = false);
  ~SqliteStorage() override;

  bool Transact(const std::function<bool(Transaction&)>& action) override;

  // A statement prepared once and kept (internal to the store's calls).
  sqlite3_stmt* Prepare(const char* sql);
  sqlite3* Handle() { return db_; }

 private:
  explicit SqliteStorage(sqlite3* db) : db_(db) {}
  bool Migrate();

  sqlite3* db_;
  std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace server
