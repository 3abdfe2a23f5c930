// The Asio side of the event loop, for the net layer's own files only.
#pragma once

#include <asio.hpp>

#include "network/EventLoop.h"

namespace server::net {

struct EventLoop::Impl {
  explicit Impl(int workers) : workers(static_cast<std::size_t>(workers)), signals(io, SIGINT, SIGTERM) {}
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning = asio::make_work_guard(io);
  asio::thread_pool workers;
  asio::signal_set signals;
};

}  // namespace server::net
