// The server-list service's answers: to each request, this game server (its
// name, address and players online) and its line, under a batch number of
// their own so that the client's list starts over with them. The answer is
// larger than the request, and a datagram's source can be forged: each
// source address is answered within its rate, so that the service cannot be
// used to flood someone else.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Clock.h"
#include "limits/Limits.h"
#include "limits/Rates.h"
#include "limits/Refusals.h"
#include "protocol/Frame.h"

namespace server {

class ServerListService {
 public:
  // `lineAddress`: the address the clients connect to; empty: the address
  // the request came to. `online`: how many players are logged in.
  ServerListService(std::string name, std::string lineAddress, std::function<std::size_t()> online,
                    Clock& clock, Rate perSource)
      : name_(std::move(name)),
        lineAddress_(std::move(lineAddress)),
        online_(std::move(online)),
        clock_(clock),
        perSource_(perSource),
        bySource_(perSource) {}

  // The datagrams answering `request`, which came from `sourceAddress` to
  // `localAddress`; none for anything but a request, or past the source's rate.
  std::vector<protocol::Bytes> Answer(std::span<const std::uint8_t> request, const std::string& localAddress,
                                      const std::string& sourceAddress);

 private:
  std::string name_;
  std::string lineAddress_;
  std::function<std::size_t()> online_;
  Clock& clock_;
  Rate perSource_;
  KeyedRate bySource_;
  RefusalBursts refusals_{"server-list requests"};
  std::uint32_t batch_ = 0;
};

}  // namespace server
