/*
 * Gives the tests a blocking TCP client and a UDP query, built on asio and bounded by timeouts.
 * Connect returns an opened socket or null. Each socket has its own io_context, which runs only
 * inside Receive, on the caller's thread; Receive notes a close in `closed_`, and WaitClosed calls
 * it repeatedly until that is set or time is up. AskServerList needs no such object and keeps its
 * context and socket for one call.
 */
#include "TestSocket.h"

#include <algorithm>

#include <asio.hpp>

namespace servertest {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

class AsioTestSocket : public TestSocket {
 public:
  AsioTestSocket() : socket_(io_) {}
  bool Open(std::uint16_t port, const std::string& localAddress) {
    asio::error_code error;
    if (!localAddress.empty()) {
      // bind needs an open socket, whereas connect opens one itself. Port 0 lets the system
      // choose.
      socket_.open(tcp::v4(), error);
      if (!error) socket_.bind(tcp::endpoint(asio::ip::make_address(localAddress, error), 0), error);
    }
    if (!error) socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
    return !error;
  }
  void Send(const ByteVector& bytes) override {
    asio::error_code ignored;
    asio::write(socket_, asio::buffer(bytes), ignored);
  }
  // Returns at `count` bytes, a close or the timeout, so the result may be shorter. It may also be
  // longer, as a read takes up to 4096 bytes.
  ByteVector Receive(std::size_t count, int timeoutMs) override {
    ByteVector got;
    std::uint8_t buffer[4096];
    bool closed = false;
    std::function<void()> readMore = [&] {
      socket_.async_read_some(asio::buffer(buffer), [&](const asio::error_code& error, std::size_t n) {
        if (error) {
          // An aborted read is our own cancel after the timeout, not the peer closing.
          closed = error != asio::error::operation_aborted;
          return;
        }
        got.insert(got.end(), buffer, buffer + n);
        if (got.size() < count) readMore();
      });
    };
    readMore();
    // The last run left the context stopped; without this, run_for would return at once.
    io_.restart();
    io_.run_for(std::chrono::milliseconds(timeoutMs));
    // Still running means a read is pending. Its handler refers to locals here, so it is cancelled
    // and run to its end before returning.
    if (!io_.stopped()) {
      socket_.cancel();
      io_.restart();
      io_.run();
    }
    closed_ = closed_ || closed;
    return got;
  }
  bool WaitClosed(int timeoutMs) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
              .count();
      if (closed_ || left <= 0) return closed_;
      // Bytes that arrive while waiting are dropped, so receive what matters first.
      Receive(1 << 20, static_cast<int>(std::min<long long>(left, 50)));
    }
  }

 private:
  asio::io_context io_;
  tcp::socket socket_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<TestSocket> TestSocket::Connect(std::uint16_t port, const std::string& localAddress) {
  auto socket = std::make_unique<AsioTestSocket>();
  if (!socket->Open(port, localAddress)) return nullptr;
  return socket;
}

std::vector<ByteVector> AskServerList(const std::string& address, std::uint16_t port, int count,
                                      int timeoutMs, int requests, const std::string& localAddress) {
  asio::io_context io;
  udp::socket socket(io, udp::endpoint(asio::ip::make_address(localAddress), 0));
  const ByteVector request{1, 0x10, 0x20, 0x30, 0x40, 0};
  asio::error_code ignored;
  for (int i = 0; i < requests; ++i)
    socket.send_to(asio::buffer(request), udp::endpoint(asio::ip::make_address(address), port), 0, ignored);
  std::vector<ByteVector> datagrams;
  std::uint8_t buffer[4096];
  udp::endpoint from;
  std::function<void()> receive = [&] {
    socket.async_receive_from(asio::buffer(buffer), from, [&](const asio::error_code& error, std::size_t n) {
      if (error) return;
      datagrams.emplace_back(buffer, buffer + n);
      if (static_cast<int>(datagrams.size()) < count) receive();
    });
  };
  receive();
  // Ends early once `count` datagrams are in; otherwise those that came in time are returned.
  io.run_for(std::chrono::milliseconds(timeoutMs));
  return datagrams;
}

}  // namespace servertest
