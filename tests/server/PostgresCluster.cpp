/*
 * Runs one temporary PostgreSQL server for the whole test program and makes new databases in it on
 * request. The first Get finds the binaries and starts the server in a folder of its own under
 * /tmp: the data comes from a template kept between runs, or from initdb when that is missing or
 * stale. NewDatabase then returns a connection string, or an empty one with the reason in
 * problem_. The server's pid, its folder and the user it runs as are shared by the steps, so Start
 * sets the folder and user before anything is spawned.
 */
#include "PostgresCluster.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "BuildPaths.h"

extern char** environ;

namespace servertest {
namespace {

namespace fs = std::filesystem;

bool HasServer(const fs::path& folder) {
  return fs::exists(folder / "initdb") && fs::exists(folder / "postgres");
}

// The folder of initdb and postgres: TERVALUNE_POSTGRES_BIN, else Debian's
// newest, else the one on the PATH; empty when there is none.
fs::path FindBinaries() {
  // A named folder without both programs ends the search with an empty path; the other places are
  // not tried.
  if (const char* named = std::getenv("TERVALUNE_POSTGRES_BIN")) return HasServer(named) ? named : "";
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error))
    if (HasServer(version.path() / "bin")) found.push_back(version.path() / "bin");
  // Compared as numbers, from the folder above bin: .../9/bin gives 9 and .../16/bin gives 16,
  // while as text "9" would sort last.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  if (!found.empty()) return found.back();
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');)
    if (!folder.empty() && HasServer(folder)) return folder;
  return "";
}

std::string Tail(const fs::path& log) {
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

}  // namespace

PostgresCluster& PostgresCluster::Get() {
  static PostgresCluster cluster;
  return cluster;
}

PostgresCluster::PostgresCluster() : binaries_(FindBinaries()) {
  if (Installed() && !Start() && problem_.empty()) problem_ = "the cluster did not start";
}

PostgresCluster::~PostgresCluster() {
  // Without a server pid_ is not positive, and kill with -1 would signal every process this user
  // may signal.
  if (pid_ > 0) {
    // Its data goes with it: the quickest stop is enough.
    kill(pid_, SIGQUIT);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Returns the child's pid, or -1 when setpriv could not be started. setpriv replaces itself with
// the program, so the pid is that of initdb or postgres itself; a failure after that shows only in
// its exit status and the log.
pid_t PostgresCluster::Spawn(const std::string& program, std::vector<std::string> args, const fs::path& log) {
  // setpriv ends the server with its parent (a test that dies leaves no
  // cluster behind) and, under root, gives it the unprivileged user.
  std::vector<std::string> command = {"setpriv", "--pdeathsig", "QUIT"};
  if (switchUser_) {
    command.insert(command.end(),
                   {"--reuid", std::to_string(uid_), "--regid", std::to_string(gid_), "--clear-groups"});
  }
  command.push_back((binaries_ / program).string());
  command.insert(command.end(), args.begin(), args.end());
  // These pointers lead into the strings of command, which must not change or go before the spawn.
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
  // Opened before setpriv changes user, so the log needs no rights for that user; stderr then
  // joins it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

bool PostgresCluster::Start() {
  // Short, so that the socket's path fits the 107 bytes a Unix socket has.
  char folder[] = "/tmp/tervalune-pg-XXXXXX";
  if (!mkdtemp(folder)) return false;
  // Kept at once, so that the destructor removes the folder even if a later step fails.
  folder_ = folder;
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
      problem_ = "running as root, and there is no user nobody to run PostgreSQL";
      return false;
    }
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    switchUser_ = true;
    // mkdtemp makes the folder for its owner alone; without this the server's user could not enter
    // it.
    if (chown(folder, uid_, gid_) != 0) return false;
  }
  const fs::path data = folder_ / "data", log = folder_ / "postgres.log";
  if (!CopyTemplate(data)) return false;
  pid_ = Spawn("postgres",
               {"-D", data.string(), "-k", folder_.string(), "-c", "listen_addresses=", "-c", "fsync=off",
                "-c", "full_page_writes=off"},
               log);
  if (pid_ < 0) return false;
  const std::string connection = ConnectionTo("postgres");
  int status = 0;
  // Up to 600 tries 50 ms apart, about 30 seconds; a server that exits early ends the wait at
  // once.
  for (int i = 0; i < 600; ++i) {
    if (PQping(connection.c_str()) == PQPING_OK) return true;
    if (waitpid(pid_, &status, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  problem_ = "postgres did not start: " + Tail(log);
  return false;
}

bool PostgresCluster::MakeCluster(const fs::path& data) {
  // Its own superuser, trusted on the socket only; nothing here need
  // survive a power cut.
  const fs::path log = folder_ / "initdb.log";
  const pid_t initdb = Spawn("initdb",
                             {"-D", data.string(), "-U", "tervalune", "--auth=trust", "-E", "UTF8",
                              "--locale=C", "--no-sync", "--no-instructions"},
                             log);
  int status = 0;
  if (initdb < 0 || waitpid(initdb, &status, 0) != initdb || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    problem_ = "initdb failed: " + Tail(log);
    return false;
  }
  return true;
}

bool PostgresCluster::CopyTemplate(const fs::path& data) {
  // Made by these binaries (a template of an older PostgreSQL is made again).
  struct stat server {};
  stat((binaries_ / "postgres").c_str(), &server);
  const std::string stamp = binaries_.string() + " " + std::to_string(server.st_size) + " " +
                            std::to_string(static_cast<long long>(server.st_mtime));
  const fs::path made = build_paths::kPostgresTemplate, stampFile = made.string() + ".stamp";
  std::error_code error;
  fs::create_directories(made.parent_path(), error);
  // One test program makes it while the others wait.
  const int lock = open((made.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    problem_ = "cannot lock " + made.string() + ".lock";
    if (lock >= 0) close(lock);
    return false;
  }
  std::stringstream kept;
  kept << std::ifstream(stampFile).rdbuf();
  bool ok = true;
  if (kept.str() != stamp || !fs::exists(made / "PG_VERSION")) {
    fs::remove_all(made, error);
    // Built in data itself and then copied to the template, so this run can go on even if that
    // copy fails.
    ok = MakeCluster(data);
    if (ok) fs::copy(data, made, fs::copy_options::recursive, error);
    if (ok && !error) std::ofstream(stampFile) << stamp;
  } else {
    fs::copy(made, data, fs::copy_options::recursive, error);
    ok = !error;
    if (!ok) problem_ = "cannot copy " + made.string() + ": " + error.message();
    // PostgreSQL refuses a data folder open to other users, or one that its own user does not own.
    fs::permissions(data, fs::perms::owner_all, error);
    GiveAway(data);
  }
  close(lock);
  return ok;
}

// Under root the copied files belong to root. The iterator leaves out the folder itself, hence the
// first call; lchown changes a link, not its target.
void PostgresCluster::GiveAway(const fs::path& folder) const {
  if (!switchUser_) return;
  std::error_code error;
  lchown(folder.c_str(), uid_, gid_);
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    lchown(entry.path().c_str(), uid_, gid_);
}

std::string PostgresCluster::ConnectionTo(const std::string& database) const {
  // A host that starts with a slash is taken by libpq as the folder of the socket.
  return "host=" + folder_.string() + " user=tervalune dbname=" + database;
}

std::string PostgresCluster::NewDatabase() {
  const std::string name = "test_" + std::to_string(++databases_);
  PGconn* conn = PQconnectdb(ConnectionTo("postgres").c_str());
  // Without a connection the result is null, which libpq reports as a fatal error, so that case
  // also ends in problem_. The message belongs to conn and is copied before PQfinish.
  PGresult* made = PQexec(conn, ("CREATE DATABASE " + name).c_str());
  const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
  if (!ok) problem_ = PQerrorMessage(conn);
  PQclear(made);
  PQfinish(conn);
  return ok ? ConnectionTo(name) : "";
}

}  // namespace servertest
