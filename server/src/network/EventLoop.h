// The server's one event loop (standalone Asio underneath; these headers
// keep Asio out of the rest of the server, whose code is C++20, while Asio
// builds as C++17 under the CP949 execution character set). Everything of
// the game runs on the loop's thread; only the jobs run on worker threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Clock.h"

namespace server::net {

class EventLoop : public Clock {
 public:
  explicit EventLoop(int workerThreads = 2);
  ~EventLoop() override;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Runs until Stop.
  void Run();
  void Stop();
  // Runs `task` on the loop.
  void Post(std::function<void()> task);
  // Calls `handler` on the loop with the signal's number at SIGINT or SIGTERM.
  void OnStopSignal(std::function<void(int)> handler);
  // Runs `work` on a worker thread, then the continuation it returns on the loop.
  void RunOffLoop(std::function<std::function<void()>()> work);
  // The loop's clock (steady) and timers.
  std::int64_t NowMs() const override;
  std::shared_ptr<void> After(int milliseconds, std::function<void()> task) override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace server::net
