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
  // A TCP connection to 127.0.0.1:`port`, from `localAddress` when one is
  // given (another loopback address looks like another host); null when it
  // cannot be made.
  static std::unique_ptr<TestSocket> Connect(std::uint16_t port, const std::string& localAddress = "");
  virtual ~TestSocket() = default;
  virtual void Send(const ByteVector& bytes) = 0;
  // What arrived until `count` bytes are there or `timeoutMs` passed.
  virtual ByteVector Receive(std::size_t count, int timeoutMs) = 0;
  // True once the other side has closed (within `timeoutMs`); what still
  // arrives before the close is read and dropped.
  virtual bool WaitClosed(int timeoutMs) = 0;
};

// Sends `requests` server-list requests from `localAddress` to
// `address`:`port` and returns the datagrams that came back, until `count`
// came or `timeoutMs` passed.
std::vector<ByteVector> AskServerList(const std::string& address, std::uint16_t port, int count,
                                      int timeoutMs, int requests = 1,
                                      const std::string& localAddress = "127.0.0.1");

}  // namespace servertest
