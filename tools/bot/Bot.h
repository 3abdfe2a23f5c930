// One bot: a player of the normal game as its client speaks to the server.
// It signs up (or finds its account made), logs in, enters the field, then
// walks (one place report every 200 ms, as the client sends them), fires and
// chats now and then, while it reads what the server relays: every move of
// another bot is matched with the time its sender sent it, since all bots
// of the process share one clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <thread>  // with the clocks (<chrono> does not build as CP949)
#include <unordered_map>
#include <vector>

#include "Net.h"
#include "protocol/Frame.h"

namespace bot {

using Clock = std::chrono::steady_clock;

// What one loop's bots saw: counts and the relay delays.
struct Tally {
  static constexpr int kBucketMicros = 20;
  static constexpr std::size_t kBuckets = 250000;  // up to 5 s
  std::uint64_t movesSent = 0, shotsSent = 0, chatsSent = 0;
  std::uint64_t movesRelayed = 0, shotsRelayed = 0, chatsRelayed = 0, otherFrames = 0;
  std::uint64_t unmatched = 0;  // moves whose send time was not known (before the run)
  std::vector<std::uint32_t> delays = std::vector<std::uint32_t>(kBuckets + 1);
  void AddDelay(std::int64_t micros);
  void Merge(const Tally& other);
  // The delay below which `share` (0..1) of the matched moves came, in ms.
  double Percentile(double share) const;
  std::uint64_t Matched() const;
};

// The run's phases, as the bots follow them.
enum class Phase { kEntering, kRunning, kDraining };

// What all bots share: the phase, the send times of every bot's moves by
// sequence, and the user id to bot table (filled before the run, then only read).
struct Shared {
  static constexpr std::uint32_t kSlots = 1024;
  std::string address = "127.0.0.1";
  std::uint16_t gamePort = 4000, signUpPort = 0;  // 0: the accounts exist
  std::string prefix = "bot", password = "botpw1";
  int zoneX = 0, zoneY = 0, cellX = 72, cellY = 93;
  double fireSeconds = 3, chatSeconds = 10;
  std::atomic<Phase> phase{Phase::kEntering};
  std::atomic<int> entered{0}, failed{0};
  std::vector<std::unique_ptr<std::atomic<std::int64_t>[]>> sendTimes;  // per bot, per slot: ns
  std::unordered_map<std::uint32_t, int> botOfUser;
  // Per bot: where its walk starts, in pixels (x << 16 | y), set by the bot
  // as it enters, read by the others in the run.
  std::unique_ptr<std::atomic<std::uint32_t>[]> startOf;
};

class Bot : public Link::Handler {
 public:
  Bot(int index, Shared& shared, Loop& loop, Tally& tally);
  void Start();
  // Called every few ms on the bot's loop: sends what is due.
  void Tick(Clock::time_point now);
  std::uint32_t userId() const { return userId_; }
  bool failed() const { return state_ == State::kFailed; }
  // Distinct other bots whose moves reached this one in the run.
  std::size_t SendersSeen() const { return sendersSeen_.size(); }
  std::uint64_t chatsSeen() const { return chatsSeen_; }
  std::uint64_t shotsSeen() const { return shotsSeen_; }
  const std::string& problem() const { return problem_; }

  void OnConnected(bool ok) override;
  void OnReceived(const std::uint8_t* bytes, std::size_t size) override;
  void OnClosed() override;

 private:
  enum class State { kSigningUp, kLoggingIn, kWaitingToLogIn, kEntering, kInField, kFailed };
  static constexpr int kLoginRetries = 5;
  std::string GameId() const;
  void ConnectGame();
  void Fail(const std::string& why);
  void SetStart(int x, int y);
  void OnFrame(std::span<const std::uint8_t> frame);
  void OnFieldFrame(std::uint8_t id, const protocol::FrameView& view);
  // The place of move number `seq`: a walk over a 32 x 32 grid of 8-pixel
  // steps from the start cell, so that the place names the move (its slot
  // of the send times: seq % 1024).
  std::uint16_t XOf(std::uint32_t seq) const { return static_cast<std::uint16_t>(startX_ + (seq % 32) * 8); }
  std::uint16_t YOf(std::uint32_t seq) const {
    return static_cast<std::uint16_t>(startY_ + (seq / 32 % 32) * 8);
  }

  int index_;
  Shared& shared_;
  Loop& loop_;
  Tally& tally_;
  std::unique_ptr<Link> link_;
  std::uint64_t connection_ = 0;  // counts the connections made
  State state_ = State::kSigningUp;
  std::string problem_;
  protocol::Bytes pending_;  // an unfinished frame
  std::uint32_t userId_ = 0;
  std::uint16_t weapon_ = 0;
  int startX_ = 0, startY_ = 0;
  std::uint32_t seq_ = 0;
  Clock::time_point nextMove_{}, nextShot_{}, nextChat_{}, retryAt_{};
  int loginRetries_ = 0;
  std::mt19937 random_;
  std::unordered_map<std::uint32_t, bool> sendersSeen_;
  std::uint64_t chatsSeen_ = 0, shotsSeen_ = 0;
};

// The resident number of the form of account `index`: five accounts a
// number (the most one number may sign up), with its check digit.
std::string ResidentNumberOf(int index);

}  // namespace bot
