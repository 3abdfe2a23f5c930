#include "storage/PostgresStorage.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Log.h"
#include "storage/Schema.h"
#include "storage/SqlTransaction.h"

namespace server {
namespace {

// How often an action overtaken by other writers is run again before it is given up.
constexpr int kAttempts = 10;

// Taken by the server that migrates, so that servers starting at once apply
// each migration once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7468524)";

// A message of libpq or the database as one line of printable ASCII.
std::string OneLine(const char* message) {
  std::string line;
  for (const char* c = message ? message : ""; *c && line.size() < 300; ++c) {
    const auto b = static_cast<unsigned char>(*c);
    if (b == '\n' || b == '\t') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += b >= 0x20 && b < 0x7F ? *c : '?';
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A failed statement: its SQLSTATE and the database's primary message (never
// its detail, which may quote the values).
struct PostgresError : std::runtime_error {
  PostgresError(const std::string& message, std::string code) : std::runtime_error(message), state(code) {}
  // Another writer overtook the transaction: it may run again.
  bool Overtaken() const { return state == "40001" || state == "40P01"; }
  // A rule of the schema (a key, a check) refused the change.
  bool BrokeRule() const { return state.rfind("23", 0) == 0; }
  std::string state;
};

// Takes a result; throws unless it succeeded.
PGresult* Checked(PGconn* conn, PGresult* result) {
  const ExecStatusType status = PQresultStatus(result);
  if (result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) return result;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  PostgresError error(OneLine(primary ? primary : PQerrorMessage(conn)), state ? state : "");
  PQclear(result);
  throw error;
}

// Runs fixed statements (no outside input).
void Command(PGconn* conn, const char* sql) { PQclear(Checked(conn, PQexec(conn, sql))); }

// `sql` with PostgreSQL's parameters: `?` numbered in order, `?N` as $N.
std::string Numbered(const char* sql) {
  std::string out;
  int next = 0;
  for (const char* c = sql; *c; ++c) {
    if (*c != '?') {
      out += *c;
    } else if (c[1] >= '0' && c[1] <= '9') {
      out += '$';
    } else {
      out += '$' + std::to_string(++next);
    }
  }
  return out;
}

// One use of a prepared statement: parameters by position (numbers as
// text, texts as their bytes), rows read in binary.
class Query {
 public:
  using Store = PostgresStorage;
  // The index on the game ids folds their ASCII case alone (Schema.cpp).
  static constexpr const char* kFindAccount =
      "SELECT id, name, password_hash FROM accounts "
      "WHERE lower(encode(name, 'escape') COLLATE \"C\") = lower(encode(?, 'escape') COLLATE \"C\")";

  Query(PostgresStorage& store, const char* sql) : conn_(store.Handle()), name_(store.Prepare(sql)) {}
  ~Query() { PQclear(result_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(std::int64_t value) {
    values_.push_back(std::to_string(value));
    binary_.push_back(0);
    return *this;
  }
  Query& Bind(std::string_view bytes) {
    values_.emplace_back(bytes);
    binary_.push_back(1);
    return *this;
  }
  Query& BindBlob(std::string_view bytes) { return Bind(bytes); }
  // True while a row is there to read.
  bool Step() {
    if (!result_) Execute();
    else ++row_;
    return row_ < PQntuples(result_);
  }
  // Runs it whole; false, and no change, when it broke a rule of the schema
  // (in a savepoint of its own, since PostgreSQL undoes a whole transaction
  // at a failed statement).
  bool Run() {
    Command(conn_, "SAVEPOINT statement");
    try {
      Execute();
    } catch (const PostgresError& error) {
      if (!error.BrokeRule()) throw;
      Command(conn_, "ROLLBACK TO SAVEPOINT statement");
      return false;
    }
    Command(conn_, "RELEASE SAVEPOINT statement");
    return true;
  }
  std::int64_t Int(int column) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row_, column));
    const int length = PQgetlength(result_, row_, column);
    // A big-endian integer of 2, 4 or 8 bytes, its sign extended.
    std::uint64_t value = length > 0 && (bytes[0] & 0x80) ? ~std::uint64_t{0} : 0;
    for (int i = 0; i < length; ++i) value = value << 8 | bytes[i];
    return static_cast<std::int64_t>(value);
  }
  std::string Text(int column) const {
    return std::string(PQgetvalue(result_, row_, column),
                       static_cast<std::size_t>(PQgetlength(result_, row_, column)));
  }
  int Changes() const { return std::atoi(PQcmdTuples(result_)); }

 private:
  void Execute() {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& value : values_) {
      values.push_back(value.c_str());
      lengths.push_back(static_cast<int>(value.size()));
    }
    PQclear(result_);
    result_ = nullptr;
    result_ = Checked(conn_, PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values.size()),
                                            values.data(), lengths.data(), binary_.data(), 1));
    row_ = 0;
  }

  PGconn* conn_;
  const std::string& name_;
  std::vector<std::string> values_;
  std::vector<int> binary_;
  PGresult* result_ = nullptr;
  int row_ = 0;
};

void LogNotice(void*, const char* message) { Log("storage: PostgreSQL: %s", OneLine(message).c_str()); }

}  // namespace

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& connection) {
  // libpq's messages about a string it cannot read quote the string.
  char* unreadable = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &unreadable);
  PQfreemem(unreadable);
  if (!options) {
    Log("storage: the PostgreSQL connection string cannot be read (it is not logged: it may hold a "
        "password)");
    return nullptr;
  }
  PQconninfoFree(options);
  // The string's own settings win over these defaults.
  const char* const keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* const values[] = {"10", "tervalune-server", connection.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  if (PQstatus(conn) != CONNECTION_OK) {
    Log("storage: cannot connect to PostgreSQL: %s", OneLine(PQerrorMessage(conn)).c_str());
    PQfinish(conn);
    return nullptr;
  }
  std::unique_ptr<PostgresStorage> store(new PostgresStorage(conn));
  if (!store->SetUpSession() || !store->Migrate()) return nullptr;
  Log("storage: PostgreSQL database %s of %s on %s", Printable(PQdb(conn)).c_str(),
      Printable(PQuser(conn)).c_str(), Printable(PQhost(conn)).c_str());
  return store;
}

std::optional<std::string> PostgresStorage::ReadConnectionFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::perms mode = fs::status(path, error).permissions();
  std::ifstream file(path);
  if (!file || error) {
    Log("storage: cannot read the PostgreSQL connection file %s (storage = postgres takes the connection "
        "string from it)",
        Printable(path).c_str());
    return std::nullopt;
  }
  if ((mode & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
    Log("storage: others than its owner may read the PostgreSQL connection file %s, which may hold a "
        "password: make it the owner's alone (chmod 600)",
        Printable(path).c_str());
    return std::nullopt;
  }
  std::string connection;
  for (std::string line; std::getline(file, line);) {
    const auto begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos || line[begin] == '#') continue;
    connection += (connection.empty() ? "" : " ") + line.substr(begin);
  }
  while (!connection.empty() && (connection.back() == '\r' || connection.back() == ' '))
    connection.pop_back();
  return connection;
}

PostgresStorage::~PostgresStorage() { PQfinish(conn_); }

bool PostgresStorage::SetUpSession() {
  PQsetNoticeProcessor(conn_, LogNotice, nullptr);
  try {
    Command(conn_, "SET client_min_messages = warning");
    // A purchase answered must outlive this server being killed: the
    // commit waits for the database's log (unless the database asks more).
    PGresult* mode = Checked(conn_, PQexec(conn_, "SHOW synchronous_commit"));
    const bool off = std::string(PQgetvalue(mode, 0, 0)) == "off";
    PQclear(mode);
    if (off) Command(conn_, "SET synchronous_commit = on");
    return true;
  } catch (const PostgresError& error) {
    Log("storage: %s", error.what());
    return false;
  }
}

const std::string& PostgresStorage::Prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  std::string name = "s" + std::to_string(statements_.size());
  PQclear(Checked(conn_, PQprepare(conn_, name.c_str(), Numbered(sql).c_str(), 0, nullptr)));
  return statements_[sql] = name;
}

bool PostgresStorage::Migrate() {
  std::vector<int> applied;
  try {
    Command(conn_, "BEGIN");
    Command(conn_, kMigrationLock);
    Command(conn_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)");
    SqlTransaction<Query> transaction(*this);
    const int current = transaction.SchemaVersion();
    for (const Migration& migration : Migrations()) {
      if (migration.version <= current) continue;
      try {
        Command(conn_, migration.postgres);
      } catch (const PostgresError& error) {
        throw PostgresError("migration " + std::to_string(migration.version) + ": " + error.what(),
                            error.state);
      }
      transaction.RecordMigration(migration.version);
      applied.push_back(migration.version);
    }
    Command(conn_, "COMMIT");
  } catch (const PostgresError& error) {
    Log("storage: %s", error.what());
    Rollback();
    return false;
  }
  for (int version : applied) Log("storage: schema at version %d", version);
  return true;
}

bool PostgresStorage::Connected() {
  if (PQstatus(conn_) == CONNECTION_OK) return true;
  if (!lost_)
    Log("storage: the connection to PostgreSQL is lost: %s", OneLine(PQerrorMessage(conn_)).c_str());
  lost_ = true;
  PQreset(conn_);
  statements_.clear();
  if (PQstatus(conn_) != CONNECTION_OK || !SetUpSession()) return false;
  Log("storage: connected to PostgreSQL again");
  lost_ = false;
  return true;
}

void PostgresStorage::Rollback() {
  const PGTransactionStatusType status = PQtransactionStatus(conn_);
  if (status == PQTRANS_INTRANS || status == PQTRANS_INERROR) PQclear(PQexec(conn_, "ROLLBACK"));
}

bool PostgresStorage::Begin() {
  // libpq finds a connection broken when it next uses it, mostly here,
  // before anything was done: then it is made again and the action goes on.
  for (int tries = 0; tries < 2; ++tries) {
    if (!Connected()) return false;
    try {
      Command(conn_, "BEGIN ISOLATION LEVEL SERIALIZABLE");
      return true;
    } catch (const PostgresError& error) {
      if (PQstatus(conn_) == CONNECTION_OK) {
        Log("storage: %s", error.what());
        return false;
      }
    }
  }
  return false;
}

bool PostgresStorage::Transact(const std::function<bool(Transaction&)>& action) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!Begin()) return false;
    try {
      SqlTransaction<Query> transaction(*this);
      if (!action(transaction)) {
        Rollback();
        return false;
      }
      Command(conn_, "COMMIT");
      return true;
    } catch (const PostgresError& error) {
      Rollback();
      if (error.Overtaken()) continue;
      Log("storage: %s", error.what());
      return false;
    }
  }
  Log("storage: an action overtaken by other writers %d times in a row was given up", kAttempts);
  return false;
}

}  // namespace server
