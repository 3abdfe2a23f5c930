// The database schema as numbered migrations, applied in order; a database
// records the last one it has in schema_version. A new table or column is a
// new migration at the end: never change one that has shipped.
#pragma once

#include <span>

namespace server {

struct Migration {
  int version;
  const char* sql;  // fixed statements, no outside input
};

std::span<const Migration> Migrations();

}  // namespace server
