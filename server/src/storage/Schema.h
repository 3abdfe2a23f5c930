// The database schema as numbered migrations, applied in order; a database
// records the last one it has in schema_version. A new table or column is a
// new migration at the end, in both stores' dialects: never change one that
// has shipped.
#pragma once

#include <span>

namespace server {

struct Migration {
  int version;
  // Fixed statements, no outside input.
  const char* sqlite;
  // The same in PostgreSQL's: texts are their bytes (BYTEA, as the game
  // has them, CP949), every number a BIGINT as SQLite's INTEGER is.
  const char* postgres;
};

std::span<const Migration> Migrations();

}  // namespace server
