// The store for more than one machine: a PostgreSQL database over libpq,
// its schema brought up to date by the same numbered migrations at open (in
// PostgreSQL's dialect), every query a statement prepared once per
// connection. Each action is one SERIALIZABLE transaction, run again from
// its start when another writer overtook it, so that several servers on one
// database keep every rule as one server does. A completed transaction is
// the database's to keep: the connection never commits asynchronously.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "storage/Storage.h"

typedef struct pg_conn PGconn;

namespace server {

class PostgresStorage : public Storage {
 public:
  // Connects with the libpq connection string `connection` (keywords or a
  // URI) and applies the migrations the database lacks; null when either
  // fails (logged once; the string itself never, since it may hold a password).
  static std::unique_ptr<PostgresStorage> Open(const std::string& connection);
  // The connection string in the file at `path`: its lines without those
  // that start with #. Nothing when it cannot be read, or when others than
  // its owner may read it (logged).
  static std::optional<std::string> ReadConnectionFile(const std::string& path);
  ~PostgresStorage() override;

  bool Transact(const std::function<bool(Transaction&)>& action) override;

  // The name of a statement prepared once on this connection (internal to
  // the store's calls).
  const std::string& Prepare(const char* sql);
  PGconn* Handle() { return conn_; }

 private:
  explicit PostgresStorage(PGconn* conn) : conn_(conn) {}
  bool SetUpSession();
  bool Migrate();
  // True when the connection works, after connecting again if it was lost.
  bool Connected();
  // Begins a transaction; false when the database cannot be had (logged).
  bool Begin();
  void Rollback();

  PGconn* conn_;
  std::map<const char*, std::string> statements_;
  bool lost_ = false;
};

}  // namespace server
