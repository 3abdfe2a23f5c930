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
plat::test::BrowserOpener g_opener;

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

// Only plain web addresses reach the browser: no other scheme (files,
// scripts) and nothing that a launcher could read as an option or a second
// argument.
bool IsPlainWebAddress(const std::string& url) {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool SpawnBrowser(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return Fail(std::string("xdg-open: ") + std::strerror(error));
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

namespace plat {

bool OpenWebAddress(const char* url) {
  if (url == nullptr || !IsPlainWebAddress(url)) return false;
  test::BrowserOpener opener;
  {
    std::lock_guard lock(g_starterMutex);
    opener = g_opener;
  }
  if (opener) return opener(url);
  if (IsHeadless()) return false;
  return SpawnBrowser(url);
}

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
void SetBrowserOpener(BrowserOpener opener) {
  std::lock_guard lock(g_starterMutex);
  g_opener = std::move(opener);
}
}  // namespace test

}  // namespace plat
