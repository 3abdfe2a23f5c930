// The real server program for the tests that need the process itself: run
// over a data folder of the test's own, every service on a free port, its
// log kept; stopped with a signal of the test's choosing.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BuildPaths.h"

extern char** environ;

namespace servertest {

class ServerProcess {
 public:
  // Starts the server over `dataDir` (with the sample game data and any
  // further lines of `settings`) and waits until it listens; false when it did not.
  bool Start(const std::filesystem::path& dataDir, const std::string& settings = "") {
    {
      std::lock_guard lock(mutex_);
      log_.clear();
    }
    const std::filesystem::path config = dataDir / "test.conf";
    std::filesystem::create_directories(dataDir);
    std::ofstream(config) << "port = 0\naddress = 127.0.0.1\nlist_addresses = 127.0.0.1\n"
                             "password_ops = 1\npassword_kib = 8\n"
                             // the tests stream actions as fast as they can
                             "frames_per_second = 100000\n"
                          << settings;
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string data = dataDir.string(), conf = config.string(),
                      game = std::getenv("TERVALUNE_GAME_DIR");
    std::vector<const char*> argv = {build_paths::kServerProgram,
                                     "--config",
                                     conf.c_str(),
                                     "--data",
                                     data.c_str(),
                                     "--game",
                                     game.c_str(),
                                     nullptr};
    const int spawned = posix_spawn(&pid_, build_paths::kServerProgram, &actions, nullptr,
                                    const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return false;
    }
    reader_ = std::thread([this, fd = out[0]] { ReadLog(fd); });
    for (int i = 0; i < 500 && !gamePort_; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::lock_guard lock(mutex_);
      for (const std::string& line : log_) {
        const auto at = line.find("game server 127.0.0.1:");
        if (at != std::string::npos)
          gamePort_ = static_cast<std::uint16_t>(std::atoi(line.c_str() + at + 22));
      }
    }
    return gamePort_ != 0;
  }
  // Ends the process with `signal` and waits for it; its exit status.
  int Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    if (reader_.joinable()) reader_.join();
    gamePort_ = 0;
    return status;
  }
  ~ServerProcess() { Stop(SIGKILL); }

  std::uint16_t GamePort() const { return gamePort_; }
  std::string Log() {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const std::string& line : log_) all += line + "\n";
    return all;
  }

 private:
  void ReadLog(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      std::lock_guard lock(mutex_);
      log_.push_back(line);
      line.clear();
    }
    close(fd);
  }

  pid_t pid_ = 0;
  std::uint16_t gamePort_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

}  // namespace servertest
