// The game server's side of the chat box for end-to-end runs: at the
// client's first chat line it lists the client and "friend" as present,
// relays every chat line back under the client's name, and "friend" answers.
#pragma once

#include <functional>
#include <string>

#include "peer.h"

namespace peer {

class ChatRelay {
 public:
  using SendFn = std::function<void(const Bytes&)>;

  ChatRelay(SendFn send, std::string clientName)
      : send_(std::move(send)), clientName_(std::move(clientName)) {}
  // Handles one frame the client sent.
  void Handle(const Bytes& frame);

 private:
  SendFn send_;
  std::string clientName_;
  bool greeted_ = false;
};

}  // namespace peer
