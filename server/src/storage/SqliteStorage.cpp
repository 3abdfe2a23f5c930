#include "storage/SqliteStorage.h"

#include <sqlite3.h>

#include <stdexcept>

#include "Log.h"
#include "storage/Schema.h"

namespace server {
namespace {

// A failed SQLite call inside a transaction; Transact turns it into false.
struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One use of a kept statement: binds by position, steps, and resets it when done.
class Query {
 public:
  Query(SqliteStorage& store, const char* sql) : db_(store.Handle()), stmt_(store.Prepare(sql)) {}
  ~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Query& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, ++bound_, value));
    return *this;
  }
  Query& Bind(std::string_view text) {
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
    if (rc == SQLITE_CONSTRAINT) throw ConstraintError();
    throw SqliteError(sqlite3_errmsg(db_));
  }
  // Runs a statement that returns no row; false when it broke a constraint.
  bool Run() {
    try {
      Step();
      return true;
    } catch (const ConstraintError&) {
      return false;
    }
  }
  std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
  }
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

// An item from a row of id, place, slot, kind, item_id, energy, amount, magazine.
Item ItemOf(Query& row) {
  auto i32 = [&](int column) { return static_cast<std::int32_t>(row.Int(column)); };
  return Item{row.Int(0),
              static_cast<ItemPlace>(row.Int(1)),
              i32(2),
              i32(3),
              static_cast<std::uint32_t>(row.Int(4)),
              i32(5),
              i32(6),
              i32(7)};
}

const char* MoneyColumnUpdate(Money which) {
  switch (which) {
    case Money::kMoney:
      return "UPDATE characters SET money = money + ?2 WHERE account_id = ?1 AND money + ?2 >= 0";
    case Money::kMinerals:
      return "UPDATE characters SET minerals = minerals + ?2 WHERE account_id = ?1 AND minerals + ?2 >= 0";
    case Money::kBank:
      return "UPDATE characters SET bank = bank + ?2 WHERE account_id = ?1 AND bank + ?2 >= 0";
  }
  return "";
}

class SqliteTransaction : public Transaction {
 public:
  explicit SqliteTransaction(SqliteStorage& store) : store_(store) {}

  CreateAccountResult CreateAccount(const NewAccount& account, int maxPerResident) override {
    if (FindAccount(account.name)) return CreateAccountResult::kNameTaken;
    Query count(store_, "SELECT COUNT(*) FROM accounts WHERE resident_digest = ?");
    count.BindBlob(account.residentDigest);
    if (count.Step() && count.Int(0) >= maxPerResident) return CreateAccountResult::kTooManyForResident;
    Query insert(store_,
                 "INSERT INTO accounts (name, password_hash, real_name, email, address, home_page, "
                 "resident_digest, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, unixepoch())");
    insert.Bind(account.name)
        .Bind(account.passwordHash)
        .Bind(account.realName)
        .Bind(account.email)
        .Bind(account.address)
        .Bind(account.homePage)
        .BindBlob(account.residentDigest);
    if (!insert.Run()) return CreateAccountResult::kNameTaken;
    Query character(store_, "INSERT INTO characters (account_id) VALUES (?)");
    character.Bind(sqlite3_last_insert_rowid(store_.Handle()));
    character.Step();
    return CreateAccountResult::kCreated;
  }

  std::optional<Account> FindAccount(std::string_view name) override {
    Query query(store_, "SELECT id, name, password_hash FROM accounts WHERE name = ?");
    query.Bind(name);
    if (!query.Step()) return std::nullopt;
    return Account{{query.Int(0)}, query.Text(1), query.Text(2)};
  }

  void SetPasswordHash(AccountId account, std::string_view hash) override {
    Query query(store_, "UPDATE accounts SET password_hash = ? WHERE id = ?");
    query.Bind(hash).Bind(account.value).Step();
  }

  std::optional<Character> LoadCharacter(AccountId account) override {
    Query query(store_,
                "SELECT level, points, money, minerals, bank, started, score, kills, deaths FROM characters "
                "WHERE account_id = ?");
    query.Bind(account.value);
    if (!query.Step()) return std::nullopt;
    return Character{account,           static_cast<std::int32_t>(query.Int(0)),
                     query.Int(1),      query.Int(2),
                     query.Int(3),      query.Int(4),
                     query.Int(5) != 0, query.Int(6),
                     query.Int(7),      query.Int(8)};
  }

  void MarkStarted(AccountId account) override {
    Query query(store_, "UPDATE characters SET started = 1 WHERE account_id = ?");
    query.Bind(account.value).Step();
  }

  bool ChangeRecord(AccountId account, const RecordChange& change) override {
    Query query(store_,
                "UPDATE characters SET points = points + ?, score = score + ?, kills = kills + ?, "
                "deaths = deaths + ? WHERE account_id = ?");
    query.Bind(change.points).Bind(change.score).Bind(change.kills).Bind(change.deaths).Bind(account.value);
    return query.Run() && query.Changes() == 1;
  }

  bool AddMoney(AccountId account, Money which, std::int64_t delta) override {
    Query query(store_, MoneyColumnUpdate(which));
    query.Bind(account.value).Bind(delta).Step();
    return query.Changes() == 1;
  }

  std::vector<Item> ListItems(AccountId account, ItemPlace place) override {
    Query query(store_,
                "SELECT id, place, slot, kind, item_id, energy, amount, magazine FROM items "
                "WHERE account_id = ? AND place = ? ORDER BY slot");
    query.Bind(account.value).Bind(static_cast<std::int64_t>(place));
    std::vector<Item> items;
    while (query.Step()) items.push_back(ItemOf(query));
    return items;
  }

  std::optional<Item> FindItem(AccountId account, std::int64_t item) override {
    Query query(store_,
                "SELECT id, place, slot, kind, item_id, energy, amount, magazine FROM items "
                "WHERE id = ? AND account_id = ?");
    query.Bind(item).Bind(account.value);
    if (!query.Step()) return std::nullopt;
    return ItemOf(query);
  }

  std::optional<std::int64_t> AddItem(AccountId account, const Item& item) override {
    Query query(store_,
                "INSERT INTO items (account_id, place, slot, kind, item_id, energy, amount, magazine) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    query.Bind(account.value)
        .Bind(static_cast<std::int64_t>(item.place))
        .Bind(item.slot)
        .Bind(item.kind)
        .Bind(static_cast<std::int64_t>(item.itemId))
        .Bind(item.energy)
        .Bind(item.amount)
        .Bind(item.magazine);
    if (!query.Run()) return std::nullopt;
    return sqlite3_last_insert_rowid(store_.Handle());
  }

  bool MoveItem(AccountId account, std::int64_t item, ItemPlace place, std::int32_t slot) override {
    Query query(store_, "UPDATE items SET place = ?, slot = ? WHERE id = ? AND account_id = ?");
    query.Bind(static_cast<std::int64_t>(place)).Bind(slot).Bind(item).Bind(account.value);
    return query.Run() && query.Changes() == 1;
  }

  bool ArrangeItems(AccountId account, const std::vector<ItemPlacement>& placements) override {
    // First every listed item to a slot of its own that no other takes (its
    // id, negated), then each to where it goes.
    for (const ItemPlacement& p : placements) {
      if (p.slot < 0) return false;
      if (!MoveItem(account, p.id, p.place, static_cast<std::int32_t>(-(p.id % INT32_MAX) - 1))) return false;
    }
    for (const ItemPlacement& p : placements)
      if (!MoveItem(account, p.id, p.place, p.slot)) return false;
    return true;
  }

  bool SetItemEnergy(AccountId account, std::int64_t item, std::int32_t energy) override {
    Query query(store_, "UPDATE items SET energy = ? WHERE id = ? AND account_id = ?");
    query.Bind(energy).Bind(item).Bind(account.value).Step();
    return query.Changes() == 1;
  }

  bool SetItemMagazine(AccountId account, std::int64_t item, std::int32_t magazine) override {
    Query query(store_, "UPDATE items SET magazine = ? WHERE id = ? AND account_id = ?");
    query.Bind(magazine).Bind(item).Bind(account.value);
    return query.Run() && query.Changes() == 1;
  }

  bool RemoveItem(AccountId account, std::int64_t item) override {
    Query query(store_, "DELETE FROM items WHERE id = ? AND account_id = ?");
    query.Bind(item).Bind(account.value).Step();
    return query.Changes() == 1;
  }

  std::vector<std::string> ListAllies(AccountId account) override {
    Query query(store_, "SELECT name FROM allies WHERE account_id = ? ORDER BY name");
    query.Bind(account.value);
    std::vector<std::string> names;
    while (query.Step()) names.push_back(query.Text(0));
    return names;
  }

  bool AddAlly(AccountId account, std::string_view name) override {
    Query query(store_, "INSERT INTO allies (account_id, name) VALUES (?, ?)");
    query.Bind(account.value).Bind(name);
    return query.Run();
  }

  bool RemoveAlly(AccountId account, std::string_view name) override {
    Query query(store_, "DELETE FROM allies WHERE account_id = ? AND name = ?");
    query.Bind(account.value).Bind(name).Step();
    return query.Changes() == 1;
  }

  std::int64_t AddPost(AccountId author, std::string_view title, std::string_view body,
                       std::int64_t now) override {
    Query query(store_, "INSERT INTO board_posts (author_id, title, body, created_at) VALUES (?, ?, ?, ?)");
    query.Bind(author.value).Bind(title).Bind(body).Bind(now).Step();
    return sqlite3_last_insert_rowid(store_.Handle());
  }

  std::vector<BoardPost> ListPosts(std::int64_t offset, std::int64_t count) override {
    Query query(store_,
                "SELECT p.id, a.name, p.title, p.body, p.created_at FROM board_posts p "
                "JOIN accounts a ON a.id = p.author_id ORDER BY p.id DESC LIMIT ? OFFSET ?");
    query.Bind(count).Bind(offset);
    std::vector<BoardPost> posts;
    while (query.Step())
      posts.push_back(BoardPost{query.Int(0), query.Text(1), query.Text(2), query.Text(3), query.Int(4)});
    return posts;
  }

  std::optional<BoardPost> FindPost(std::int64_t id) override {
    Query query(store_,
                "SELECT p.id, a.name, p.title, p.body, p.created_at FROM board_posts p "
                "JOIN accounts a ON a.id = p.author_id WHERE p.id = ?");
    query.Bind(id);
    if (!query.Step()) return std::nullopt;
    return BoardPost{query.Int(0), query.Text(1), query.Text(2), query.Text(3), query.Int(4)};
  }

 private:
  SqliteStorage& store_;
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
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStorage> store(new SqliteStorage(db));
  sqlite3_busy_timeout(db, 5000);
  const char* setup =
      synchronousFull ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;"
                      : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;";
  if (!Exec(db, setup) || !store->Migrate()) return nullptr;
  return store;
}

SqliteStorage::~SqliteStorage() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteStorage::Prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    throw SqliteError(sqlite3_errmsg(db_));
  statements_[sql] = stmt;
  return stmt;
}

int SqliteStorage::SchemaVersion() {
  int version = 0;
  Transact([&](Transaction&) {
    Query query(*this, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    if (query.Step()) version = static_cast<int>(query.Int(0));
    return true;
  });
  return version;
}

bool SqliteStorage::Migrate() {
  if (!Exec(db_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)")) return false;
  const int current = SchemaVersion();
  for (const Migration& migration : Migrations()) {
    if (migration.version <= current) continue;
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    bool ok = Exec(db_, migration.sql);
    if (ok) {
      try {
        Query record(*this, "INSERT INTO schema_version (version) VALUES (?)");
        record.Bind(migration.version).Step();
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
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  bool keep = false;
  try {
    SqliteTransaction transaction(*this);
    keep = action(transaction);
  } catch (const SqliteError& error) {
    Log("storage: %s", error.what());
  } catch (const Query::ConstraintError&) {
    Log("storage: a rule of the schema refused a change");
  }
  if (keep && Exec(db_, "COMMIT")) return true;
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace server
