// The running server: its settings, store, world and services on one event
// loop. main.cpp starts one; the end-to-end and socket tests do the same.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/World.h"
#include "network/EventLoop.h"
#include "network/Stream.h"
#include "serverlist/ServerListService.h"
#include "settings/Settings.h"
#include "signup/SignUpSession.h"
#include "storage/Storage.h"

namespace server {

class App {
 public:
  // Opens the services of `settings` on `loop` over `storage`; false with the
  // reason logged when a port cannot be opened.
  App(net::EventLoop& loop, Storage& storage, const Settings& settings, std::string residentKey);
  ~App();
  bool Open();
  // Closes the listeners and every connection.
  void Close();

  std::uint16_t GamePort() const;
  std::uint16_t SignUpPort() const;
  std::uint16_t ListPort() const;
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

  template <class Connection>
  std::unique_ptr<net::TcpListener> Listen(std::uint16_t port, std::string* error);
  void Forget(std::uint64_t connection);
  // The field's timed rules, once a second.
  void TickField();

  net::EventLoop& loop_;
  Storage& storage_;
  Settings settings_;
  LoopJobs jobs_;
  World world_;
  SignUpSettings signUpSettings_;
  ServerListService serverList_;
  std::unique_ptr<net::TcpListener> game_, signUp_;
  std::vector<std::unique_ptr<net::UdpService>> lists_;
  std::map<std::uint64_t, std::unique_ptr<net::Stream::Handler>> connections_;
  std::shared_ptr<void> fieldTimer_;
};

}  // namespace server
