#include "network/EventLoop.h"

#include "network/AsioLoop.h"

namespace server::net {

EventLoop::EventLoop(int workerThreads) : impl_(std::make_unique<Impl>(workerThreads)) {}

EventLoop::~EventLoop() {
  impl_->workers.join();
  impl_->signals.cancel();
}

void EventLoop::Run() { impl_->io.run(); }

void EventLoop::Stop() {
  impl_->keepRunning.reset();
  impl_->io.stop();
}

void EventLoop::Post(std::function<void()> task) { asio::post(impl_->io, std::move(task)); }

void EventLoop::OnStopSignal(std::function<void(int)> handler) {
  impl_->signals.async_wait([handler](const asio::error_code& error, int signal) {
    if (!error) handler(signal);
  });
}

void EventLoop::RunOffLoop(std::function<std::function<void()>()> work) {
  asio::post(impl_->workers, [this, work = std::move(work)] {
    std::function<void()> then = work();
    asio::post(impl_->io, std::move(then));
  });
}

std::int64_t EventLoop::NowMs() const {
  const auto since = asio::steady_timer::clock_type::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

std::shared_ptr<void> EventLoop::After(int milliseconds, std::function<void()> task) {
  auto timer = std::make_shared<asio::steady_timer>(impl_->io, std::chrono::milliseconds(milliseconds));
  std::weak_ptr<asio::steady_timer> weak = timer;
  timer->async_wait([weak, task = std::move(task)](const asio::error_code& error) {
    if (!error && !weak.expired()) task();
  });
  return timer;
}

}  // namespace server::net
