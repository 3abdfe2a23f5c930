// The game server's side of the client's one game connection. The client is
// in the screens (login, menu, store, storage, lobby...) until the field's
// game host tells its place (location 3, the first frame of its start) or
// sends a frame that the scenario names as its field entry (the match hosts
// start with their position frame alone), and back in them once the host
// leaves (any other location). The screens and
// the field use the same frame ids for different things, so each frame is
// answered by the side the client is on: in the field by the scenario's
// rules, in the screens by the store, the storage, the social screens and
// the chat relay. What the scenario still has to send when the client
// leaves the field is dropped. A scenario with modes (scenario.h) also puts
// the client in the field with the frame that chooses a mode.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat_relay.h"
#include "economy.h"
#include "peer.h"
#include "scenario.h"
#include "storage.h"

namespace peer {

class GameConnection {
 public:
  using SendFn = std::function<void(const Bytes&)>;

  struct Options {
    std::vector<ScenarioRule> rules{};         // the field's rules (none: nothing answers in the field)
    std::string player = "tester";             // the player's game id, for the rules' PLAYER
    std::string chatName{};                    // not empty: the chat box's lines are relayed under this name
    std::function<void(const Bytes&)> seen{};  // called with every whole frame, before it is answered
  };

  GameConnection(SendFn send, Options options);

  // A client has connected: it starts in the screens.
  void OnConnected();
  // A chunk of bytes from the client (frames may be cut over chunks).
  void OnReceived(const Bytes& chunk);
  bool InField() const { return inField_; }
  // The scenario's mode of the stay in the field; empty when none is chosen.
  std::string Mode() { return scenario_ ? scenario_->Mode() : std::string(); }
  // How many of the scenario's sends are waiting for their time.
  std::size_t PendingFieldFrames() { return scenario_ ? scenario_->PendingCount() : 0; }

 private:
  void OnFrame(const Bytes& frame);
  void SetInField(bool inField);

  SendFn send_;
  std::function<void(const Bytes&)> seen_;
  FrameJoiner joiner_;
  std::atomic<bool> inField_{false};
  EconomyServer economy_;
  StorageServer storage_;
  std::optional<ChatRelay> chat_;
  std::unique_ptr<ScenarioPlayer> scenario_;
  std::vector<std::uint8_t> fieldEntryIds_;
  std::vector<std::uint8_t> fieldLocations_;  // locations besides 3 that are the field
  std::string mode_;                          // the mode last told in the log
};

}  // namespace peer
