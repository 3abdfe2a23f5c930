// The bot client's network: one event loop per thread (Asio inside, C++17
// like the server's network layer; none in this header), TCP connections to
// the server and a ticking timer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bot {

class Link {
 public:
  class Handler {
   public:
    virtual ~Handler() = default;
    // The connection is made (or could not be: `ok` false, and nothing follows).
    virtual void OnConnected(bool ok) = 0;
    virtual void OnReceived(const std::uint8_t* bytes, std::size_t size) = 0;
    // The server closed it, or it broke; nothing is received after it.
    virtual void OnClosed() = 0;
  };
  virtual ~Link() = default;
  // Queued; what is queued while a write is under way goes out in one write.
  virtual void Send(const std::vector<std::uint8_t>& bytes) = 0;
  virtual void Close() = 0;
};

class Loop {
 public:
  static std::unique_ptr<Loop> Make();
  virtual ~Loop() = default;
  // A connection to `address`:`port`; the handler hears of it on this loop's thread.
  virtual std::unique_ptr<Link> Connect(const std::string& address, std::uint16_t port,
                                        Link::Handler* handler) = 0;
  // Calls `tick` every `ms` milliseconds on this loop's thread until Stop.
  virtual void Every(int ms, std::function<void()> tick) = 0;
  // Runs `work` on this loop's thread.
  virtual void Post(std::function<void()> work) = 0;
  // Runs the loop on the calling thread until Stop.
  virtual void Run() = 0;
  virtual void Stop() = 0;
};

}  // namespace bot
