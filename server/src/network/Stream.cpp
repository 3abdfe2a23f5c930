#include "network/Stream.h"

#include <atomic>
#include <utility>

#include "network/AsioLoop.h"

namespace server::net {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

std::atomic<std::uint64_t> gConnections{0};

class AsioStream : public Stream, public std::enable_shared_from_this<AsioStream> {
 public:
  AsioStream(tcp::socket socket, std::size_t queueLimit)
      : socket_(std::move(socket)), queueLimit_(queueLimit), number_(++gConnections) {
    asio::error_code error;
    auto endpoint = socket_.remote_endpoint(error);
    remote_ = error ? "unknown" : endpoint.address().to_string();
    socket_.set_option(tcp::no_delay(true), error);
  }

  void Start(Handler* handler) override {
    handler_ = handler;
    Read();
  }

  void Send(const std::vector<std::uint8_t>& bytes) override {
    if (closed_ || closing_) return;
    if (pending_.size() + writing_.size() + bytes.size() > queueLimit_) {
      // The client stopped reading: it goes, and holds up nobody.
      Shut();
      return;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    // What is sent in this turn of the loop (a relay to a whole zone after
    // each of many frames read) goes out in one write once the turn's
    // handlers have run: one system call per client, not one per frame.
    if (writing_.empty() && !flushPosted_) {
      flushPosted_ = true;
      asio::post(socket_.get_executor(), [self = shared_from_this()] {
        self->flushPosted_ = false;
        self->Write();
      });
    }
  }

  void Close() override {
    if (closed_) return;
    closing_ = true;
    if (writing_.empty() && pending_.empty()) Shut();
  }

  void PauseReading() override { paused_ = true; }

  void ResumeReading() override {
    if (!paused_) return;
    paused_ = false;
    if (!reading_) Read();
  }

  void Detach() override {
    handler_ = nullptr;
    Shut();
  }

  std::string RemoteAddress() const override { return remote_; }
  std::uint64_t Number() const override { return number_; }

 private:
  void Read() {
    if (closed_ || paused_ || reading_) return;
    reading_ = true;
    socket_.async_read_some(asio::buffer(buffer_),
                            [self = shared_from_this()](const asio::error_code& error, std::size_t n) {
                              self->reading_ = false;
                              if (error) return self->Shut();
                              if (self->closed_) return;
                              if (!self->closing_ && self->handler_)
                                self->handler_->OnReceived(self->buffer_, n);
                              self->Read();
                            });
  }

  // Writes all that waits; what is sent meanwhile waits for the next write.
  void Write() {
    if (closed_ || !writing_.empty()) return;
    if (pending_.empty()) {
      if (closing_) Shut();
      return;
    }
    writing_.swap(pending_);
    asio::async_write(socket_, asio::buffer(writing_),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                        // Shut meanwhile (a read found the peer gone): the buffers are emptied already.
                        if (error || self->closed_) return self->Shut();
                        self->writing_.clear();
                        // A burst's buffer is not kept for a quiet client.
                        if (self->writing_.capacity() > kKeptBufferBytes) self->writing_.shrink_to_fit();
                        self->Write();
                      });
  }

  void Shut() {
    if (closed_) return;
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    pending_.clear();
    writing_.clear();
    // Told on the loop's next turn: a close found while sending to one client
    // of a room must not change the room while it is being walked.
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
      if (Handler* handler = std::exchange(self->handler_, nullptr)) handler->OnClosed();
    });
  }

  tcp::socket socket_;
  std::size_t queueLimit_;
  std::uint64_t number_;
  std::string remote_;
  Handler* handler_ = nullptr;
  std::uint8_t buffer_[1024];
  static constexpr std::size_t kKeptBufferBytes = 16 * 1024;
  // Bytes waiting for the next write, and those of the write under way.
  std::vector<std::uint8_t> pending_, writing_;
  bool flushPosted_ = false;
  bool reading_ = false;
  bool paused_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

class AsioListener : public TcpListener {
 public:
  AsioListener(EventLoop& loop, tcp::acceptor acceptor, std::size_t queueLimit, AcceptFn onAccept,
               std::function<void(const std::string&)> onError)
      : loop_(loop),
        acceptor_(std::move(acceptor)),
        queueLimit_(queueLimit),
        onAccept_(std::move(onAccept)),
        onError_(std::move(onError)) {
    Accept();
  }
  ~AsioListener() override {
    asio::error_code ignored;
    acceptor_.close(ignored);
  }
  std::uint16_t Port() const override { return acceptor_.local_endpoint().port(); }

 private:
  void Accept() {
    acceptor_.async_accept(
        [this, alive = std::weak_ptr<bool>(alive_)](const asio::error_code& error, tcp::socket socket) {
          if (alive.expired() || error == asio::error::operation_aborted) return;
          if (!error) {
            acceptFailed_ = false;
            onAccept_(std::make_shared<AsioStream>(std::move(socket), queueLimit_));
            return Accept();
          }
          // Out of file descriptors, say: the connection waits in the backlog,
          // and trying again at once would spin. Told once per run of failures.
          if (!acceptFailed_ && onError_)
            onError_("cannot accept a connection: " + error.message() + "; trying again");
          acceptFailed_ = true;
          retry_ = loop_.After(kRetryMs, [this] { Accept(); });
        });
  }

  static constexpr int kRetryMs = 100;
  EventLoop& loop_;
  tcp::acceptor acceptor_;
  std::size_t queueLimit_;
  AcceptFn onAccept_;
  std::function<void(const std::string&)> onError_;
  bool acceptFailed_ = false;
  std::shared_ptr<void> retry_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AsioUdpService : public UdpService {
 public:
  AsioUdpService(udp::socket socket, AnswerFn answer)
      : socket_(std::move(socket)), answer_(std::move(answer)) {
    local_ = socket_.local_endpoint().address().to_string();
    Receive();
  }
  ~AsioUdpService() override {
    asio::error_code ignored;
    socket_.close(ignored);
  }
  std::uint16_t Port() const override { return socket_.local_endpoint().port(); }

 private:
  void Receive() {
    socket_.async_receive_from(
        asio::buffer(buffer_), from_,
        [this, alive = std::weak_ptr<bool>(alive_)](const asio::error_code& error, std::size_t n) {
          if (alive.expired() || error == asio::error::operation_aborted) return;
          if (!error) {
            asio::error_code ignored;
            for (const auto& reply : answer_(buffer_, n, local_, from_.address().to_string()))
              socket_.send_to(asio::buffer(reply), from_, 0, ignored);
          }
          Receive();
        });
  }

  udp::socket socket_;
  AnswerFn answer_;
  std::string local_;
  udp::endpoint from_;
  std::uint8_t buffer_[512];
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The address of `text`, or the reason it is none in `error`.
bool ParseAddress(const std::string& text, asio::ip::address* address, std::string* error) {
  asio::error_code ec;
  *address = asio::ip::make_address(text, ec);
  if (ec) *error = "not an address: " + text;
  return !ec;
}

}  // namespace

std::unique_ptr<TcpListener> TcpListener::Open(EventLoop& loop, const std::string& address,
                                               std::uint16_t port, std::size_t sendQueueBytes,
                                               AcceptFn onAccept, std::string* error,
                                               std::function<void(const std::string&)> onAcceptError) {
  asio::ip::address ip;
  if (!ParseAddress(address, &ip, error)) return nullptr;
  asio::error_code ec;
  tcp::acceptor acceptor(loop.impl().io);
  tcp::endpoint endpoint(ip, port);
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    *error = address + ":" + std::to_string(port) + ": " + ec.message();
    return nullptr;
  }
  return std::make_unique<AsioListener>(loop, std::move(acceptor), sendQueueBytes, std::move(onAccept),
                                        std::move(onAcceptError));
}

std::unique_ptr<UdpService> UdpService::Open(EventLoop& loop, const std::string& address, std::uint16_t port,
                                             AnswerFn answer, std::string* error) {
  asio::ip::address ip;
  if (!ParseAddress(address, &ip, error)) return nullptr;
  asio::error_code ec;
  udp::socket socket(loop.impl().io);
  udp::endpoint endpoint(ip, port);
  socket.open(endpoint.protocol(), ec);
  if (!ec) socket.bind(endpoint, ec);
  if (ec) {
    *error = address + ":" + std::to_string(port) + ": " + ec.message();
    return nullptr;
  }
  return std::make_unique<AsioUdpService>(std::move(socket), std::move(answer));
}

}  // namespace server::net
