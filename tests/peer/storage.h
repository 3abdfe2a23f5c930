// The test server's storage: the player's parts with their places, the
// item-list replies, the layout the client sends back, prices, repair,
// refill and the reset of the user data.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "peer.h"

namespace peer {

class StorageServer {
 public:
  using SendFn = std::function<void(const Bytes&)>;

  StorageServer() { ResetParts(); }
  // Handles one frame from the client; answers through `send`. Frames of
  // other screens are left alone.
  void Handle(const Bytes& frame, const SendFn& send);

 private:
  struct Part {
    std::uint8_t category;
    std::uint16_t itemId;
    std::uint8_t mounted;
    std::uint8_t inBag;
    std::uint32_t serial;
    const char* name;
  };
  void ResetParts();
  Bytes ItemReply(const Part& part) const;

  std::mutex mutex_;
  std::vector<Part> parts_;
  std::int32_t money_ = 3000;
};

}  // namespace peer
