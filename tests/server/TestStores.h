// The stores a test runs on, as the parameter of its suite: SQLite, and
// PostgreSQL in the program's own cluster (PostgresCluster.h).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PostgresCluster.h"

namespace servertest {

enum class Store { kSqlite, kPostgres };

inline const char* NameOf(Store store) { return store == Store::kSqlite ? "Sqlite" : "Postgres"; }
inline void PrintTo(Store store, std::ostream* out) { *out << NameOf(store); }
inline std::string StoreName(const ::testing::TestParamInfo<Store>& info) { return NameOf(info.param); }

// The connection string of a new database in the program's cluster. The
// test is skipped where no PostgreSQL is installed, and fails where it is
// but did not start: the caller checks IsSkipped() and HasFatalFailure().
inline void NewPostgresDatabase(std::string* connection) {
  PostgresCluster& cluster = PostgresCluster::Get();
  if (!cluster.Installed()) GTEST_SKIP() << "no PostgreSQL is installed here";
  ASSERT_TRUE(cluster.Running()) << cluster.Problem();
  *connection = cluster.NewDatabase();
  ASSERT_FALSE(connection->empty()) << cluster.Problem();
}

}  // namespace servertest
