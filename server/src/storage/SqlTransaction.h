// The calls of a transaction in SQL, once for every store: a store gives its
// Query (a statement it prepared once, bound by position, stepped row by
// row) and the one statement its dialect writes differently. Statements use
// `?` (or `?N`) for their parameters; outside input only ever goes into them.
//
// A Query has: Query(Store&, const char* sql); Bind(std::int64_t),
// Bind(text), BindBlob(bytes); Step() (true while a row is there to read);
// Run() (runs it whole; false, and no change, when it broke a rule of the
// schema); Int(column), Text(column); Changes() (rows the statement
// changed); and kFindAccount, the account of a game id, ASCII case ignored.
// Any other failure throws.
#pragma once

#include <climits>
#include <ctime>

#include "storage/Storage.h"

namespace server {

// Each call builds its own Query, binds in the order of the placeholders and reads the result
// before that Query goes out of scope. Calls that expect a schema rule to refuse them use Run and
// answer with false or nothing; those that use Step alone let a broken rule throw out of the
// action. Nothing here begins or commits a transaction: the store does that around the action.
template <class Query>
class SqlTransaction final : public Transaction {
 public:
  using Store = typename Query::Store;
  // Keeps a reference only, so the store must outlive the transaction.
  explicit SqlTransaction(Store& store) : store_(store) {}

  // The name is looked up before the resident's accounts are counted, so a taken name is reported
  // even when the resident is also at the limit. The account and its character are two inserts,
  // and both stand or fall with the surrounding transaction.
  CreateAccountResult CreateAccount(const NewAccount& account, int maxPerResident) override {
    if (FindAccount(account.name)) return CreateAccountResult::kNameTaken;
    Query count(store_, "SELECT COUNT(*) FROM accounts WHERE resident_digest = ?");
    count.BindBlob(account.residentDigest);
    // The limit is the number allowed: with maxPerResident 3, two existing accounts let a third
    // through, and three refuse a fourth.
    if (count.Step() && count.Int(0) >= maxPerResident) return CreateAccountResult::kTooManyForResident;
    Query insert(store_,
                 "INSERT INTO accounts (name, password_hash, real_name, email, address, home_page, "
                 "resident_digest, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    insert.Bind(account.name)
        .Bind(account.passwordHash)
        .Bind(account.realName)
        .Bind(account.email)
        .Bind(account.address)
        .Bind(account.homePage)
        .BindBlob(account.residentDigest)
        .Bind(static_cast<std::int64_t>(std::time(nullptr)));
    // The UNIQUE name column has the last word: should the insert be refused although the lookup
    // found nothing, the caller gets the same answer.
    if (!insert.Run()) return CreateAccountResult::kNameTaken;
    Query character(store_, "INSERT INTO characters (account_id) VALUES (?)");
    // The new id comes from the RETURNING row, so `insert` must still be on that row here. Only
    // the key is given; level, money and the other columns take the schema's defaults.
    character.Bind(insert.Int(0)).Step();
    return CreateAccountResult::kCreated;
  }

  // Returns the name as it is stored, which can differ in ASCII case from the one asked for. A
  // caller that wants the exact spelling has to compare it, as BoardSite::Post does.
  std::optional<Account> FindAccount(std::string_view name) override {
    Query query(store_, Query::kFindAccount);
    query.Bind(name);
    if (!query.Step()) return std::nullopt;
    return Account{{query.Int(0)}, query.Text(1), query.Text(2)};
  }

  // An unknown account matches no row and passes silently, as there is no result to report it.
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
    // The values go in by position, so the SELECT list and the fields of Character must keep the
    // same order; `started` is stored as 0 or 1.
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

  // The sums are made inside the UPDATE, so no earlier read is needed. Kills and deaths have a
  // CHECK against going below zero: with 2 kills, a change of -3 breaks it, Run gives false and no
  // column changes. Points and score have no such limit and may become negative.
  bool ChangeRecord(AccountId account, const RecordChange& change) override {
    Query query(store_,
                "UPDATE characters SET points = points + ?, score = score + ?, kills = kills + ?, "
                "deaths = deaths + ? WHERE account_id = ?");
    query.Bind(change.points).Bind(change.score).Bind(change.kills).Bind(change.deaths).Bind(account.value);
    // Changes is asked only after Run succeeded; zero rows means that the account has no
    // character.
    return query.Run() && query.Changes() == 1;
  }

  // The guard sits in the WHERE clause, so a sum below zero matches no row instead of breaking the
  // CHECK, and plain Step is enough. With 100 in the bank, a delta of -150 would give -50: no row
  // changes and the result is false. A missing character gives false in the same way.
  bool AddMoney(AccountId account, Money which, std::int64_t delta) override {
    Query query(store_, MoneyUpdate(which));
    // These statements number their parameters because each is used more than once: ?1 is the
    // account and ?2 the delta, so the account is bound first.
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

  // The account is part of the condition, so another account's item looks the same as one that
  // does not exist. The calls that change or remove an item use the same condition.
  std::optional<Item> FindItem(AccountId account, std::int64_t item) override {
    Query query(store_,
                "SELECT id, place, slot, kind, item_id, energy, amount, magazine FROM items "
                "WHERE id = ? AND account_id = ?");
    query.Bind(item).Bind(account.value);
    if (!query.Step()) return std::nullopt;
    return ItemOf(query);
  }

  // Ignores `item.id`, as the database assigns the id.
  std::optional<std::int64_t> AddItem(AccountId account, const Item& item) override {
    Query query(store_,
                "INSERT INTO items (account_id, place, slot, kind, item_id, energy, amount, magazine) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    query.Bind(account.value)
        .Bind(static_cast<std::int64_t>(item.place))
        .Bind(item.slot)
        .Bind(item.kind)
        .Bind(static_cast<std::int64_t>(item.itemId))
        .Bind(item.energy)
        .Bind(item.amount)
        .Bind(item.magazine);
    // A taken slot ends here, and so does any other refused value, such as a negative amount or
    // magazine.
    if (!query.Run()) return std::nullopt;
    return query.Int(0);
  }

  // False covers both a slot already taken (Run fails on the UNIQUE rule) and an item that is not
  // the account's (no row changes).
  bool MoveItem(AccountId account, std::int64_t item, ItemPlace place, std::int32_t slot) override {
    Query query(store_, "UPDATE items SET place = ?, slot = ? WHERE id = ? AND account_id = ?");
    query.Bind(static_cast<std::int64_t>(place)).Bind(slot).Bind(item).Bind(account.value);
    return query.Run() && query.Changes() == 1;
  }

  // Two passes are needed because UNIQUE is checked at each UPDATE: swapping slots 3 and 4
  // directly would fail on the first move, while the other item still lies there. After false,
  // moves already made stay in the transaction, so the action must return false to undo them.
  bool ArrangeItems(AccountId account, const std::vector<ItemPlacement>& placements) override {
    // First every listed item to a slot of its own that no other takes (its
    // id, negated), then each to where it goes.
    for (const ItemPlacement& p : placements) {
      // Negative slots are kept for the first pass, so a target may not be one; otherwise it could
      // meet an item still waiting there.
      if (p.slot < 0) return false;
      // Id 5 waits in slot -6. The remainder keeps the value within 32 bits, and the extra -1
      // keeps it below zero even when the remainder is 0.
      if (!MoveItem(account, p.id, p.place, static_cast<std::int32_t>(-(p.id % INT32_MAX) - 1))) return false;
    }
    // By now the listed items have left their old slots, so a conflict here means that two targets
    // are equal or that an unlisted item holds the slot.
    for (const ItemPlacement& p : placements)
      if (!MoveItem(account, p.id, p.place, p.slot)) return false;
    return true;
  }

  // Energy has no CHECK in the schema, so no refusal is expected and Step is used; the magazine
  // below has one and needs Run.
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

  // The primary key (account_id, name) refuses a name already on the list, which gives false and
  // leaves the list as it was.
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
    Query query(
        store_,
        "INSERT INTO board_posts (author_id, title, body, created_at) VALUES (?, ?, ?, ?) RETURNING id");
    // Step leaves the statement on its RETURNING row, from which the new id is read; a failed
    // insert throws before that.
    query.Bind(author.value).Bind(title).Bind(body).Bind(now).Step();
    return query.Int(0);
  }

  // Sorting by descending id puts the latest post first and gives posts made in the same second a
  // fixed order.
  std::vector<BoardPost> ListPosts(std::int64_t offset, std::int64_t count) override {
    Query query(store_,
                "SELECT p.id, a.name, p.title, p.body, p.created_at FROM board_posts p "
                "JOIN accounts a ON a.id = p.author_id ORDER BY p.id DESC LIMIT ? OFFSET ?");
    // LIMIT comes before OFFSET in the statement, so `count` is bound first although it is the
    // second argument.
    query.Bind(count).Bind(offset);
    std::vector<BoardPost> posts;
    while (query.Step()) posts.push_back(PostOf(query));
    return posts;
  }

  std::optional<BoardPost> FindPost(std::int64_t id) override {
    Query query(store_,
                "SELECT p.id, a.name, p.title, p.body, p.created_at FROM board_posts p "
                "JOIN accounts a ON a.id = p.author_id WHERE p.id = ?");
    query.Bind(id);
    if (!query.Step()) return std::nullopt;
    return PostOf(query);
  }

  int SchemaVersion() override {
    Query query(store_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    // MAX over an empty table is NULL, which COALESCE turns into 0, so that a new database
    // receives every migration.
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
  }

  // Notes that a migration is applied.
  void RecordMigration(int version) {
    // Has to run in the same transaction as the migration's own statements, so that the version
    // and the tables cannot disagree.
    Query record(store_, "INSERT INTO schema_version (version) VALUES (?)");
    record.Bind(version).Step();
  }

 private:
  // A column name cannot be bound as a parameter, so each kind of money has its own literal. Fixed
  // literals also suit the store's cache, which finds statements by the address of their text.
  static const char* MoneyUpdate(Money which) {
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

  // An item from a row of id, place, slot, kind, item_id, energy, amount, magazine.
  static Item ItemOf(Query& row) {
    // Columns are read by position; ListItems and FindItem must both select them in the order
    // given above.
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

  // A post from a row of id, author's name, title, body, created_at.
  static BoardPost PostOf(Query& row) {
    return BoardPost{row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4)};
  }

  Store& store_;
};

}  // namespace server
