// What the server's tests share: a world in memory (ServerHarness.h), and
// players that speak to a Session through the protocol library and keep
// what the server sent them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Log.h"
#include "ServerHarness.h"
#include "game/Session.h"
#include "protocol/Messages.h"
#include "protocol/SignUp.h"

namespace servertest {

// One frame the server sent: its id and its payload's texts.
struct Sent {
  std::uint8_t id = 0;
  Bytes payload;
  // The zero-terminated texts of the payload.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    std::string text;
    for (std::uint8_t b : payload) {
      if (b == 0) {
        texts.push_back(text);
        text.clear();
      } else {
        text += static_cast<char>(b);
      }
    }
    return texts;
  }
  std::string Text() const { return Texts().empty() ? "" : Texts()[0]; }
};

// A little-endian number of a payload at `at`.
inline std::uint32_t PayloadU32(const Bytes& payload, std::size_t at) {
  return payload.at(at) | (payload.at(at + 1) << 8) | (payload.at(at + 2) << 16) |
         (static_cast<std::uint32_t>(payload.at(at + 3)) << 24);
}

// The ids of frames, in order.
inline std::vector<std::uint8_t> IdsOf(const std::vector<Sent>& frames) {
  std::vector<std::uint8_t> ids;
  for (const Sent& s : frames) ids.push_back(s.id);
  return ids;
}

// The sign-up results sent to `out` since the last call.
inline std::vector<protocol::SignUpResult> TakeSignUpResults(RecordingOutbox& out) {
  std::vector<protocol::SignUpResult> results;
  for (const Bytes& bytes : out.sent) {
    protocol::FrameView view;
    EXPECT_TRUE(protocol::ViewFrame(bytes, &view));
    results.push_back(protocol::DecodeSignUpResult(view).value_or(protocol::SignUpResult{0xFF}));
  }
  out.sent.clear();
  return results;
}

// Captures the log while it lives.
class LogCapture {
 public:
  LogCapture() {
    server::SetLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { server::SetLogSink(nullptr); }
  bool Contains(const std::string& text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

class Player {
 public:
  Player(server::World& world, std::uint64_t number, std::string address = "10.1.2.3")
      : session(world, out, number, std::move(address)) {}

  void SendBytes(const Bytes& bytes) { session.OnBytes(bytes); }
  void SendFrame(const Bytes& frame) { SendBytes(frame); }
  void Login(const std::string& gameId, const std::string& password) {
    SendBytes(LoginBytes(gameId, password));
  }
  // What the server sent since the last call.
  std::vector<Sent> Take() {
    std::vector<Sent> frames;
    for (const Bytes& bytes : out.sent) {
      protocol::FrameView view;
      EXPECT_TRUE(protocol::ViewFrame(bytes, &view)) << "a frame the client could not cut";
      frames.push_back(Sent{view.id, Bytes(view.payload.begin(), view.payload.end())});
    }
    out.sent.clear();
    return frames;
  }
  // The texts of the frames of `id` since the last call (the others are dropped).
  std::vector<std::string> TakeTexts(std::uint8_t id) {
    std::vector<std::string> texts;
    for (const Sent& s : Take())
      if (s.id == id) texts.push_back(s.Text());
    return texts;
  }

  RecordingOutbox out;
  server::Session session;
};

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(server::Limits limits = {}) : memory_(limits) {}

  void SetUp() override { ASSERT_TRUE(server::InitSecrets()); }

  void MakeAccount(const std::string& name, const std::string& password) {
    ASSERT_TRUE(memory_.MakeAccount(name, password));
  }

  // A player logged in as `name` (its account made first), with what the login sent taken.
  Player& LoggedIn(const std::string& name) {
    MakeAccount(name, "pw-" + name);
    Player& player = Connect();
    player.Login(name, "pw-" + name);
    EXPECT_EQ(player.session.state(), server::Session::State::kPlaying);
    player.Take();
    return player;
  }

  // The user id the game gives the player `name` (its account's).
  std::uint32_t UserIdOf(const std::string& name) {
    std::uint32_t id = 0;
    store_->Transact([&](server::Transaction& t) {
      id = static_cast<std::uint32_t>(t.FindAccount(name)->id.value);
      return true;
    });
    return id;
  }

  Player& Connect() {
    players_.push_back(std::make_unique<Player>(world_, players_.size() + 1));
    return *players_.back();
  }

  // Every player's frames taken and dropped.
  void Drain() {
    for (auto& p : players_) p->Take();
  }

  WorldInMemory memory_;
  server::SqliteStorage* store_ = memory_.store.get();
  server::InlineJobs& jobs_ = memory_.jobs;
  ManualClock& clock_ = memory_.clock;
  server::World& world_ = memory_.world;
  std::vector<std::unique_ptr<Player>> players_;
};

}  // namespace servertest
