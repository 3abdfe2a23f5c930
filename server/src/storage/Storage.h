// What the server keeps: accounts, their characters, parts and their
// energies, the bag and the storage, money, minerals and the bank, allies and
// board posts. Everything goes through one transaction at a time: a player's
// action is one call of Storage::Transact, kept whole or not at all.
// SQLite is the embedded store (SqliteStorage.h), PostgreSQL the one for
// more than one machine (PostgresStorage.h), behind the same two classes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct AccountId {
  std::int64_t value = 0;
  friend bool operator==(AccountId, AccountId) = default;
};

struct NewAccount {
  std::string name;          // the game id, CP949
  std::string passwordHash;  // Argon2id, as crypto_pwhash_str writes it
  std::string realName;
  std::string email;
  std::string address;
  std::string homePage;
  std::string residentDigest;  // keyed hash of the resident number, never the number
};

struct Account {
  AccountId id;
  std::string name;
  std::string passwordHash;
};

enum class CreateAccountResult { kCreated, kNameTaken, kTooManyForResident };

// The character an account plays (one per account: the game id is its name).
struct Character {
  AccountId account;
  std::int32_t level = 1;
  std::int64_t points = 0;
  std::int64_t money = 0;
  std::int64_t minerals = 0;
  std::int64_t bank = 0;
  bool started = false;  // has had its starting kit
  // The record the field shows: score, kills and deaths (points above).
  std::int64_t score = 0;
  std::int64_t kills = 0;
  std::int64_t deaths = 0;
};

// Changes to a character's record, added to what it has.
struct RecordChange {
  std::int64_t points = 0;
  std::int64_t score = 0;
  std::int64_t kills = 0;
  std::int64_t deaths = 0;
};

// Where an item lies: equipped (slot = its kind, 1-10), in the bag (slot
// 0-99) or in the storage.
enum class ItemPlace : std::int32_t { kEquipped = 0, kBag = 1, kStorage = 2 };

struct Item {
  std::int64_t id = 0;  // given by the store
  ItemPlace place = ItemPlace::kBag;
  std::int32_t slot = 0;
  std::int32_t kind = 0;     // 1-12, as the item record's kind
  std::uint32_t itemId = 0;  // the part table's item id
  std::int32_t energy = 0;   // a part's energy
  std::int32_t amount = 1;
  std::int32_t magazine = 0;  // a weapon's rounds
};

// Where one item goes (ItemPlace and slot as in Item).
struct ItemPlacement {
  std::int64_t id = 0;
  ItemPlace place = ItemPlace::kStorage;
  std::int32_t slot = 0;
};

struct BoardPost {
  std::int64_t id = 0;
  std::string author;
  std::string title;
  std::string body;
  std::int64_t createdAt = 0;  // seconds since 1970
};

enum class Money { kMoney, kMinerals, kBank };

// The calls of one transaction. A call that breaks a rule (money below zero,
// an item that is not the account's, a slot taken) changes nothing and says so.
class Transaction {
 public:
  virtual ~Transaction() = default;

  // Accounts. A new account gets its character at once.
  virtual CreateAccountResult CreateAccount(const NewAccount& account, int maxPerResident) = 0;
  virtual std::optional<Account> FindAccount(std::string_view name) = 0;
  virtual void SetPasswordHash(AccountId account, std::string_view hash) = 0;

  // The character and its money.
  virtual std::optional<Character> LoadCharacter(AccountId account) = 0;
  // Adds `delta` (may be negative); false, and no change, when the sum would be below zero.
  virtual bool AddMoney(AccountId account, Money which, std::int64_t delta) = 0;
  // Notes that the character has had its starting kit.
  virtual void MarkStarted(AccountId account) = 0;
  virtual bool ChangeRecord(AccountId account, const RecordChange& change) = 0;

  // Items.
  virtual std::vector<Item> ListItems(AccountId account, ItemPlace place) = 0;
  // The new item's id, or nothing when its place and slot are taken.
  virtual std::optional<std::int64_t> AddItem(AccountId account, const Item& item) = 0;
  virtual bool MoveItem(AccountId account, std::int64_t item, ItemPlace place, std::int32_t slot) = 0;
  // Moves every listed item at once (slots may pass from one to another);
  // false when one is not the account's or two end in one slot.
  virtual bool ArrangeItems(AccountId account, const std::vector<ItemPlacement>& placements) = 0;
  virtual std::optional<Item> FindItem(AccountId account, std::int64_t item) = 0;
  virtual bool SetItemEnergy(AccountId account, std::int64_t item, std::int32_t energy) = 0;
  virtual bool SetItemMagazine(AccountId account, std::int64_t item, std::int32_t magazine) = 0;
  virtual bool RemoveItem(AccountId account, std::int64_t item) = 0;

  // Allies, by name.
  virtual std::vector<std::string> ListAllies(AccountId account) = 0;
  virtual bool AddAlly(AccountId account, std::string_view name) = 0;
  virtual bool RemoveAlly(AccountId account, std::string_view name) = 0;

  // The board, newest first.
  virtual std::int64_t AddPost(AccountId author, std::string_view title, std::string_view body,
                               std::int64_t now) = 0;
  virtual std::vector<BoardPost> ListPosts(std::int64_t offset, std::int64_t count) = 0;
  virtual std::optional<BoardPost> FindPost(std::int64_t id) = 0;

  // The schema version the database is at (the last migration it has).
  virtual int SchemaVersion() = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Runs `action` as one transaction: kept whole when it returns true, undone
  // when it returns false. False as well when the store failed (logged).
  // A store that others write at once may undo an action that one of them
  // overtook and run it again from its start: an action sets what it
  // reports to its caller, it does not add to it.
  virtual bool Transact(const std::function<bool(Transaction&)>& action) = 0;
};

}  // namespace server
