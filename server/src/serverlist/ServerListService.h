// The server-list service's answers: to each request, this game server (its
// name, address and players online) and its line, under a batch number of
// their own so that the client's list starts over with them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "protocol/Frame.h"

namespace server {

class ServerListService {
 public:
  // `lineAddress`: the address the clients connect to; empty: the address
  // the request came to. `online`: how many players are logged in.
  ServerListService(std::string name, std::string lineAddress, std::function<std::size_t()> online)
      : name_(std::move(name)), lineAddress_(std::move(lineAddress)), online_(std::move(online)) {}

  // The datagrams answering `request`, which came to `localAddress`; none
  // for anything but a request.
  std::vector<protocol::Bytes> Answer(std::span<const std::uint8_t> request, const std::string& localAddress);

 private:
  std::string name_;
  std::string lineAddress_;
  std::function<std::size_t()> online_;
  std::uint32_t batch_ = 0;
};

}  // namespace server
