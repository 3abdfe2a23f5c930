// Starting the game folder's programs (the notice programs) without waiting.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "internal.h"
#include "platform/testing.h"

extern char** environ;

namespace {

std::mutex g_starterMutex;
plat::test::ProgramStarter g_starter;

bool Fail(std::string text) {
  plat::detail::SetLastErrorText(std::move(text));
  return false;
}

bool Spawn(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    return Fail(path + ": not an executable file");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program must not keep the game's sockets and files open.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return Fail(path + ": " + std::strerror(error));
  // Reaps this child only, so the process keeps the default handling of
  // SIGCHLD for everything else that waits for its children.
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

namespace plat {

bool StartProgram(const char* gamePath) {
  if (gamePath == nullptr) return false;
  const std::string path = ResolvePath(gamePath);
  test::ProgramStarter starter;
  {
    std::lock_guard lock(g_starterMutex);
    starter = g_starter;
  }
  return starter ? starter(path) : Spawn(path);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

namespace test {
void SetProgramStarter(ProgramStarter starter) {
  std::lock_guard lock(g_starterMutex);
  g_starter = std::move(starter);
}
}  // namespace test

}  // namespace plat
