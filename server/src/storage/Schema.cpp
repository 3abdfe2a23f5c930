/*
 * Holds the schema as one ordered table of SQL scripts and hands it out as a view.
 * SqliteStorage::Migrate walks the entries from first to last, skips those the database already
 * records and runs the rest, so the array order is the order of application. The calls in
 * SqlTransaction.h rely on the constraints declared here.
 */
#include "storage/Schema.h"

namespace server {
namespace {

// Versions must rise down the array, since a database at version 2 skips every entry numbered 2 or
// lower. UNIQUE (account_id, place, slot) is what makes AddItem and MoveItem refuse a taken slot.
// Columns added later are NOT NULL, so each needs a default for the rows already there.
constexpr Migration kMigrations[] = {
    {1, R"sql(
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  real_name TEXT NOT NULL,
  email TEXT NOT NULL,
  address TEXT NOT NULL,
  home_page TEXT NOT NULL,
  resident_digest BLOB NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX accounts_by_resident ON accounts(resident_digest);
CREATE TABLE characters (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  level INTEGER NOT NULL DEFAULT 1,
  points INTEGER NOT NULL DEFAULT 0,
  money INTEGER NOT NULL DEFAULT 0 CHECK (money >= 0),
  minerals INTEGER NOT NULL DEFAULT 0 CHECK (minerals >= 0),
  bank INTEGER NOT NULL DEFAULT 0 CHECK (bank >= 0)
);
CREATE TABLE items (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  place INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  energy INTEGER NOT NULL,
  amount INTEGER NOT NULL CHECK (amount >= 0),
  UNIQUE (account_id, place, slot)
);
CREATE TABLE allies (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  name TEXT NOT NULL,
  PRIMARY KEY (account_id, name)
);
CREATE TABLE board_posts (
  id INTEGER PRIMARY KEY,
  author_id INTEGER NOT NULL REFERENCES accounts(id),
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
)sql"},
    // The characters' starting kit, the weapons' rounds.
    {2, R"sql(
ALTER TABLE characters ADD COLUMN started INTEGER NOT NULL DEFAULT 0;
ALTER TABLE items ADD COLUMN magazine INTEGER NOT NULL DEFAULT 0 CHECK (magazine >= 0);
)sql"},
    // The field: a character's record as the other players see it (score,
    // kills, deaths beside its points).
    {3, R"sql(
ALTER TABLE characters ADD COLUMN score INTEGER NOT NULL DEFAULT 0;
ALTER TABLE characters ADD COLUMN kills INTEGER NOT NULL DEFAULT 0 CHECK (kills >= 0);
ALTER TABLE characters ADD COLUMN deaths INTEGER NOT NULL DEFAULT 0 CHECK (deaths >= 0);
)sql"},
};

}  // namespace

// The span points at a static array, so it stays valid for the whole run.
std::span<const Migration> Migrations() { return kMigrations; }

}  // namespace server
