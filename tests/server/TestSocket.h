// Blocking sockets for the server's socket tests, each wait with a time-out
// (Asio inside, C++17 like the server's network layer; none in this header).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace servertest {

using ByteVector = std::vector<std::uint8_t>;

class TestSocket {
 public:
  // A TCP connection to 127.0.0.1:`port`; null when it cannot be made.
  static std::unique_ptr<TestSocket> Connect(std::uint16_t port);
  virtual ~TestSocket() = default;
  virtual void Send(const ByteVector& bytes) = 0;
  // What arrived until `count` bytes are there or `timeoutMs` passed.
  virtual ByteVector Receive(std::size_t count, int timeoutMs) = 0;
  // True once the other side has closed (within `timeoutMs`); what still
  // arrives before the close is read and dropped.
  virtual bool WaitClosed(int timeoutMs) = 0;
};

// Sends a server-list request from 127.0.0.1 to `address`:`port` and
// returns the datagrams that came back within `timeoutMs`.
std::vector<ByteVector> AskServerList(const std::string& address, std::uint16_t port, int count,
                                      int timeoutMs);

}  // namespace servertest
