// What the game's sessions need of a connection: the network in the server
// (network/Stream.h, through App's connections), a record in the tests.
#pragma once

#include <functional>

#include "protocol/Frame.h"

namespace server {

class Outbox {
 public:
  virtual ~Outbox() = default;
  // Queues one frame (or, for the login, any bytes).
  virtual void Send(const protocol::Bytes& bytes) = 0;
  // Ends the connection once what was queued has gone out.
  virtual void Close() = 0;
  // No more bytes are handed over until ResumeReading.
  virtual void PauseReading() = 0;
  virtual void ResumeReading() = 0;
};

// Work that must not hold up the loop (a password hash): `work` runs on
// another thread, and the continuation it returns runs on the loop after it.
class Jobs {
 public:
  using Continuation = std::function<void()>;
  virtual ~Jobs() = default;
  virtual void Run(std::function<Continuation()> work) = 0;
};

// Runs the work and its continuation at once (tests).
class InlineJobs : public Jobs {
 public:
  void Run(std::function<Continuation()> work) override { work()(); }
};

}  // namespace server
