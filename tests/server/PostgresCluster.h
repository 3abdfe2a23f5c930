// A throwaway PostgreSQL for the tests: one cluster per test program, in a
// temporary folder (a copy of the one initdb made once for the build) and
// listening on a Unix socket in that folder only (no TCP at all), stopped
// and removed when the program ends (and stopped with it should it die).
// PostgreSQL refuses to run as root: a test run as root runs the cluster as
// the user nobody.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace servertest {

class PostgresCluster {
 public:
  // The program's cluster, started at the first call.
  static PostgresCluster& Get();

  // False when no PostgreSQL is installed here (the tests that need one skip).
  bool Installed() const { return !binaries_.empty(); }
  // True when it runs; otherwise Problem() says why.
  bool Running() const { return pid_ > 0; }
  const std::string& Problem() const { return problem_; }

  // A connection string to a new, empty database of its own.
  std::string NewDatabase();

  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;
  ~PostgresCluster();

 private:
  PostgresCluster();
  bool Start();
  // Runs a program of PostgreSQL's as the cluster's user, its output in
  // `log`; the child's id (not waited for), or -1.
  pid_t Spawn(const std::string& program, std::vector<std::string> args, const std::filesystem::path& log);
  // initdb into `data`, as the cluster's user.
  bool MakeCluster(const std::filesystem::path& data);
  // The build's cluster made by initdb copied to `data` (made first when
  // missing or made by other binaries).
  bool CopyTemplate(const std::filesystem::path& data);
  // Gives the folder and all in it to the cluster's user.
  void GiveAway(const std::filesystem::path& folder) const;
  std::string ConnectionTo(const std::string& database) const;

  std::filesystem::path binaries_;
  std::filesystem::path folder_;
  std::string problem_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool switchUser_ = false;
  pid_t pid_ = -1;
  int databases_ = 0;
};

}  // namespace servertest
