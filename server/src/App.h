// The running server: its settings, store, world and services on one event
// loop. main.cpp starts one; the end-to-end and socket tests do the same.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/World.h"
#include "limits/Connections.h"
#include "limits/Refusals.h"
#include "network/EventLoop.h"
#include "network/Stream.h"
#include "serverlist/ServerListService.h"
#include "settings/Settings.h"
#include "signup/SignUpSession.h"
#include "storage/Storage.h"
#include "web/BoardSite.h"

namespace server {

class App {
 public:
  // Opens the services of `settings` on `loop` over `storage`; false with the
  // reason logged when a port cannot be opened.
  App(net::EventLoop& loop, Storage& storage, const Settings& settings, std::string residentKey,
      std::shared_ptr<const economy::Catalogue> catalogue);
  ~App();
  bool Open();
  // Closes the listeners and every connection.
  void Close();

  std::uint16_t GamePort() const;
  std::uint16_t SignUpPort() const;
  std::uint16_t ListPort() const;
  std::uint16_t WebPort() const;
  World& world() { return world_; }

 private:
  class LoopJobs : public Jobs {
   public:
    explicit LoopJobs(net::EventLoop& loop) : loop_(loop) {}
    void Run(std::function<Continuation()> work) override { loop_.RunOffLoop(std::move(work)); }

   private:
    net::EventLoop& loop_;
  };
  class GameConnection;
  class SignUpConnection;
  class WebConnection;

  template <class Connection>
  std::unique_ptr<net::TcpListener> Listen(std::uint16_t port, std::string* error);
  // False (the connection closed, and the refusal logged) past the limits of connections.
  bool Admit(net::Stream& stream);
  void Forget(std::uint64_t connection, const std::string& address);
  // The field's timed rules, once a second.
  void TickField();

  net::EventLoop& loop_;
  Storage& storage_;
  Settings settings_;
  LoopJobs jobs_;
  World world_;
  SignUpServer signUpServer_;
  ServerListService serverList_;
  web::BoardSite board_;
  ConnectionCounter connectionCount_;
  RefusalBursts connectionRefusals_{"connections"};
  std::unique_ptr<net::TcpListener> game_, signUp_, web_;
  std::vector<std::unique_ptr<net::UdpService>> lists_;
  std::map<std::uint64_t, std::unique_ptr<net::Stream::Handler>> connections_;
  std::shared_ptr<void> fieldTimer_;
};

}  // namespace server
