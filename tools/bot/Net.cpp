/*
 * Carries TCP traffic for the bots on one Asio io_context per loop. Connect starts an asynchronous
 * connection and returns a LinkHandle; the AsioLink behind it is shared with its outstanding Asio
 * handlers, so it can outlive the handle until the last of them is gone. Received bytes go
 * straight to the handler, while sent bytes wait in a queue that is written one batch at a time.
 * No lock guards a link, so while Run is going, Send and Close belong on its thread.
 */
#include "Net.h"

#include <utility>

#include <asio.hpp>

namespace bot {
namespace {

using asio::ip::tcp;

class AsioLink : public Link, public std::enable_shared_from_this<AsioLink> {
 public:
  AsioLink(asio::io_context& io, Handler* handler) : socket_(io), handler_(handler) {}

  void Start(const std::string& address, std::uint16_t port) {
    asio::error_code error;
    const tcp::endpoint to(asio::ip::make_address(address, error), port);
    if (error) {
      // Posted, so the handler hears of a bad address after Start has returned, not from inside
      // it.
      asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Closed(false); });
      return;
    }
    socket_.async_connect(to, [self = shared_from_this()](const asio::error_code& failed) {
      if (failed) return self->Closed(false);
      asio::error_code ignored;
      self->socket_.set_option(tcp::no_delay(true), ignored);
      // connected_ is still false here, so what the handler sends only queues, and the Write below
      // takes it out in one batch.
      if (self->handler_) self->handler_->OnConnected(true);
      self->connected_ = true;
      self->Read();
      self->Write();
    });
  }

  void Send(const std::vector<std::uint8_t>& bytes) {
    if (closed_) return;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (connected_ && !writing_) Write();
  }

  void Close() {
    handler_ = nullptr;
    Shut();
  }

 private:
  void Read() {
    socket_.async_read_some(asio::buffer(buffer_),
                            [self = shared_from_this()](const asio::error_code& error, std::size_t n) {
                              if (error) return self->Closed(true);
                              if (self->handler_) self->handler_->OnReceived(self->buffer_, n);
                              // The handler may have closed the link during its call. The next
                              // read overwrites buffer_, so the bytes hold only until OnReceived
                              // returns.
                              if (!self->closed_) self->Read();
                            });
  }

  void Write() {
    if (closed_ || writing_ || pending_.empty()) return;
    writing_ = true;
    // Asio reads inFlight_ until the write ends, so new bytes go to pending_: sends of 10, 20 and
    // 30 bytes in a row on an idle connection leave as a write of 10, then one of 50.
    inFlight_.swap(pending_);
    asio::async_write(socket_, asio::buffer(inFlight_),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                        self->writing_ = false;
                        self->inFlight_.clear();
                        if (error) return self->Closed(true);
                        self->Write();
                      });
  }

  void Closed(bool wasConnected) {
    if (closed_) return;
    Shut();
    // Cleared before the call, so the handler hears of the end at most once.
    if (Handler* handler = std::exchange(handler_, nullptr)) {
      if (wasConnected) handler->OnClosed();
      else handler->OnConnected(false);
    }
  }

  void Shut() {
    if (closed_) return;
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  tcp::socket socket_;
  Handler* handler_;
  std::uint8_t buffer_[64 * 1024];
  std::vector<std::uint8_t> pending_, inFlight_;
  bool connected_ = false, writing_ = false, closed_ = false;
};

// The link the bot holds; the connection lives on while Asio holds a handler of it.
class LinkHandle : public Link {
 public:
  explicit LinkHandle(std::shared_ptr<AsioLink> link) : link_(std::move(link)) {}
  ~LinkHandle() override { link_->Close(); }
  void Send(const std::vector<std::uint8_t>& bytes) override { link_->Send(bytes); }
  void Close() override { link_->Close(); }

 private:
  std::shared_ptr<AsioLink> link_;
};

class AsioLoop : public Loop {
 public:
  std::unique_ptr<Link> Connect(const std::string& address, std::uint16_t port,
                                Link::Handler* handler) override {
    auto link = std::make_shared<AsioLink>(io_, handler);
    link->Start(address, port);
    return std::make_unique<LinkHandle>(std::move(link));
  }

  void Every(int ms, std::function<void()> tick) override {
    auto timer = std::make_shared<asio::steady_timer>(io_);
    auto period = std::chrono::milliseconds(ms);
    // The function refers to itself only weakly, since a strong reference would be a cycle that is
    // never freed; timers_ keeps it alive between ticks.
    auto arm = std::make_shared<std::function<void()>>();
    // Each expiry counts from the last one's due time, so ticks do not drift.
    *arm = [timer, period, tick = std::move(tick), arm = std::weak_ptr<std::function<void()>>(arm)] {
      timer->expires_at(timer->expiry() + period);
      timer->async_wait([tick, arm](const asio::error_code& error) {
        if (error) return;
        tick();
        if (auto again = arm.lock()) (*again)();
      });
    };
    // The first tick comes one period from now: at 5 ms, ticks fall due at 5, 10 and 15, and one
    // due at 10 but run at 12 leaves the next at 15.
    timer->expires_at(std::chrono::steady_clock::now());
    timers_.push_back(arm);
    (*arm)();
  }

  void Post(std::function<void()> work) override { asio::post(io_, std::move(work)); }

  void Run() override { io_.run(); }

  void Stop() override { io_.stop(); }

 private:
  asio::io_context io_;
  // Without this guard Run would return once no connection or timer was pending.
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning_ = asio::make_work_guard(io_);
  std::vector<std::shared_ptr<std::function<void()>>> timers_;
};

}  // namespace

std::unique_ptr<Loop> Loop::Make() { return std::make_unique<AsioLoop>(); }

}  // namespace bot
