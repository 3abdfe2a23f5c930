// The time the server's rules count with: a clock that never goes back, in
// milliseconds, and timers. The event loop is the server's clock; the tests
// and fuzz targets use a clock whose time moves only when they say
// (tests/server/ManualClock.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace server {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since a fixed start.
  virtual std::int64_t NowMs() const = 0;
  // Calls `task` on the loop after `milliseconds`, unless the returned
  // handle is released first.
  virtual std::shared_ptr<void> After(int milliseconds, std::function<void()> task) = 0;
};

}  // namespace server
