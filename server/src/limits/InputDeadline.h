// A frame (or the login text) that has begun must end in time: a peer that
// sends half a frame and waits, or trickles it a byte at a time, is closed.
// The client sends each frame whole, so only a hostile peer meets it.
#pragma once

#include <functional>
#include <memory>

#include "Clock.h"

namespace server {

class InputDeadline {
 public:
  // After the bytes of one read: `midway` when input is left unfinished,
  // `finished` when a frame ended in these bytes. Calls `late` when the
  // unfinished input is still unfinished `seconds` after it began.
  void Update(Clock& clock, int seconds, bool midway, bool finished, std::function<void()> late) {
    if (finished || !midway) timer_.reset();
    if (midway && !timer_) timer_ = clock.After(seconds * 1000, std::move(late));
  }
  void Stop() { timer_.reset(); }

 private:
  std::shared_ptr<void> timer_;
};

}  // namespace server
