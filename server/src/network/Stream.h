// TCP for the server: listeners and the connections they accept. A
// connection reads into its handler, and queues what is sent; a client that
// lets more than the queue's limit wait (it stopped reading) is disconnected
// at once, so it never holds up the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/EventLoop.h"

namespace server::net {

class Stream {
 public:
  class Handler {
   public:
    virtual ~Handler() = default;
    virtual void OnReceived(const std::uint8_t* bytes, std::size_t size) = 0;
    // The connection ended (either side, or an error); nothing is received after it.
    virtual void OnClosed() = 0;
  };

  virtual ~Stream() = default;
  virtual void Start(Handler* handler) = 0;
  virtual void Send(const std::vector<std::uint8_t>& bytes) = 0;
  // Ends the connection once what was queued has gone out.
  virtual void Close() = 0;
  virtual void PauseReading() = 0;
  virtual void ResumeReading() = 0;
  // Ends the connection at once without telling the handler (it is going away).
  virtual void Detach() = 0;
  // The peer's address, dotted.
  virtual std::string RemoteAddress() const = 0;
  // The number of this connection, counted from 1 in the process.
  virtual std::uint64_t Number() const = 0;
};

class TcpListener {
 public:
  using AcceptFn = std::function<void(std::shared_ptr<Stream>)>;
  virtual ~TcpListener() = default;
  // Listens on `address`:`port` (0: a free port); null with the reason in
  // `error`. A failure to accept (no file descriptors left) is tried again
  // shortly, told to `onAcceptError` once per run of failures.
  static std::unique_ptr<TcpListener> Open(EventLoop& loop, const std::string& address, std::uint16_t port,
                                           std::size_t sendQueueBytes, AcceptFn onAccept, std::string* error,
                                           std::function<void(const std::string&)> onAcceptError = nullptr);
  virtual std::uint16_t Port() const = 0;
};

// A UDP service: every datagram gets the answers `answer` gives, sent back to its sender.
class UdpService {
 public:
  using AnswerFn = std::function<std::vector<std::vector<std::uint8_t>>(
      const std::uint8_t* bytes, std::size_t size, const std::string& localAddress,
      const std::string& sourceAddress)>;
  virtual ~UdpService() = default;
  static std::unique_ptr<UdpService> Open(EventLoop& loop, const std::string& address, std::uint16_t port,
                                          AnswerFn answer, std::string* error);
  virtual std::uint16_t Port() const = 0;
};

}  // namespace server::net
