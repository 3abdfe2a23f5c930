// One game-server connection: its login, the account it logged in as (ids
// come from here, never from a frame), where its player is, and the checks
// every frame passes before it reaches a room (Routes.cpp): the limits of
// its rate, and a deadline for a frame that has begun.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/Outbox.h"
#include "limits/InputDeadline.h"
#include "limits/Rates.h"
#include "limits/Refusals.h"
#include "protocol/Frame.h"
#include "protocol/Login.h"
#include "storage/Storage.h"

namespace server {

class World;

class Session {
 public:
  enum class State { kLogin, kChecking, kPlaying, kClosed };

  Session(World& world, Outbox& outbox, std::uint64_t connection, std::string peerAddress);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Bytes from the client, in order.
  void OnBytes(std::span<const std::uint8_t> bytes);
  // The connection is gone: the player leaves everything.
  void OnClosed();

  // What rooms and handlers use.
  void Send(const protocol::Bytes& frame);
  // Logs a refused frame or action (with the connection, never a secret).
  void Refuse(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Sends the removal frame and ends the connection.
  void Remove(const char* why);
  // Counts a chat line or whisper against the player's rate; false (refused
  // and logged) past it.
  bool TakeChatLine();
  // Where the client said it is (a location byte; 0 before the first).
  std::uint8_t location() const { return location_; }
  void SetLocation(std::uint8_t location) { location_ = location; }
  State state() const { return state_; }
  AccountId account() const { return account_; }
  const std::string& name() const { return name_; }
  const std::string& peerAddress() const { return peerAddress_; }
  // "connection 7 (pilot)" for the log.
  std::string Describe() const;

 private:
  void OnLoginFrame(const protocol::FrameView& frame);
  void CheckLogin(protocol::Login login);
  void RefuseLogin();
  void Admit(const Account& account);
  void TakeFrames(std::span<const std::uint8_t> bytes);
  // After a login was checked: reads again, beginning with what came meanwhile.
  void ContinueReading();
  // Starts or ends the deadline of unfinished input after a read.
  void WatchInput();
  // Leaves everything and ends the connection, without a word to the client.
  void Drop();
  void Leave();

  World& world_;
  Outbox& outbox_;
  std::uint64_t connection_;
  std::string peerAddress_;
  State state_ = State::kLogin;
  protocol::FrameCutter cutter_;
  protocol::Bytes heldBytes_;  // what followed a login while it was checked
  int wrongLogins_ = 0;
  AccountId account_;
  std::string name_;
  std::uint8_t location_ = 0;
  RefusalLog refusals_;
  TokenBucket frameRate_;
  TokenBucket chatRate_;
  InputDeadline deadline_;
  bool finishedFrame_ = false;  // a frame ended since the last WatchInput
  // Gone with the session: work that finishes later checks it first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server
