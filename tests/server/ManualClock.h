// A clock for the server's tests and fuzz targets: its time moves only by
// Advance, which calls the timers that fall due on the way, in their order,
// as the loop would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Clock.h"

namespace servertest {

class ManualClock : public server::Clock {
 public:
  // Where its time starts.
  static constexpr std::int64_t kStartMs = 1'000'000;

  std::int64_t NowMs() const override { return now_; }

  std::shared_ptr<void> After(int milliseconds, std::function<void()> task) override {
    auto timer = std::make_shared<Timer>(Timer{now_ + milliseconds, next_++, std::move(task)});
    timers_.push_back(timer);
    return timer;
  }

  // Moves the time on by `milliseconds`, calling each timer that falls due.
  void Advance(std::int64_t milliseconds) {
    const std::int64_t end = now_ + milliseconds;
    for (;;) {
      std::shared_ptr<Timer> due;
      std::erase_if(timers_, [](const std::weak_ptr<Timer>& t) { return t.expired(); });
      for (const auto& weak : timers_) {
        auto timer = weak.lock();
        if (timer->at <= end &&
            (!due || timer->at < due->at || (timer->at == due->at && timer->order < due->order)))
          due = timer;
      }
      if (!due) break;
      now_ = std::max(now_, due->at);
      std::erase_if(timers_, [&](const std::weak_ptr<Timer>& t) { return t.lock() == due; });
      due->task();
    }
    now_ = end;
  }

  // Timers still waiting.
  std::size_t Waiting() const {
    std::size_t count = 0;
    for (const auto& t : timers_) count += t.expired() ? 0 : 1;
    return count;
  }

 private:
  struct Timer {
    std::int64_t at;
    std::uint64_t order;
    std::function<void()> task;
  };
  std::int64_t now_ = kStartMs;
  std::uint64_t next_ = 0;
  std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace servertest
