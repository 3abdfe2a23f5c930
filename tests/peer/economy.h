// The test server's store, bank and mission-room behaviour: it answers the
// account, list, buy, sell and bank frames from a small account of its own,
// and plays the other side of the match rooms (a room of each kind listed,
// accepted joins and creations, a challenger who joins a new room, the
// start the player asks for, and the start of a room the player joined).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "peer.h"

namespace peer {

class EconomyServer {
 public:
  using SendFn = std::function<void(const Bytes&)>;

  // Handles one frame from the client; answers through `send`. Frames of
  // other screens are left alone.
  void Handle(const Bytes& frame, const SendFn& send);

  std::int32_t Money() const;
  std::int32_t Balance() const;

 private:
  struct Item {
    std::uint8_t category;
    std::uint16_t itemId;
    std::uint32_t price;
    std::uint32_t serial;
  };
  Bytes ListEntry(const Item& item, bool own) const;

  mutable std::mutex mutex_;
  std::int32_t balance_ = 5000;
  std::int32_t money_ = 3000;
  std::int32_t ore_ = 120;
  std::uint32_t nextSerial_ = 1000;
  std::vector<Item> owned_{{1, 0, 200, 900}, {5, 0, 450, 901}};
};

}  // namespace peer
