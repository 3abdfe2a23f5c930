// The game server's side of the chat box for end-to-end runs: at the
// client's first chat line it lists the client and "friend" as present,
// relays every chat line back under the client's name, and "friend" answers.
#pragma once

#include <string>

#include "peer.h"

namespace peer {

class ChatRelay {
 public:
  ChatRelay(FrameServer& game, std::string clientName) : game_(game), clientName_(std::move(clientName)) {}
  // Handles a chunk the client sent (called on the server's thread).
  void OnReceived(const Bytes& chunk);

 private:
  FrameServer& game_;
  std::string clientName_;
  bool greeted_ = false;
};

}  // namespace peer
