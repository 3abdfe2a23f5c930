// One bot: a player as its client speaks to the server. It signs up (or
// finds its account made), logs in, and plays one mode: the normal field,
// matches (pairs of bots make a match room in the mission room, join it,
// start it and fight in its arena until one is shot down, then make the
// next), or an event. Where it plays it walks (one place report every
// 200 ms, as the client sends them), fires and chats now and then, while it
// reads what the server relays: every move of another bot is matched with
// the time its sender sent it, since all bots of the process share one clock.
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
#include "protocol/Event.h"
#include "protocol/Field.h"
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

// What the bots play.
enum class Mode { kField, kMatch, kEvent };

// What all bots share: the phase, the send times of every bot's moves by
// sequence, and the user id to bot table (filled before the run, then only read).
struct Shared {
  static constexpr std::uint32_t kSlots = 1024;
  std::string address = "127.0.0.1";
  std::uint16_t gamePort = 4000, signUpPort = 0;  // 0: the accounts exist
  std::string prefix = "bot", password = "botpw1";
  Mode mode = Mode::kField;
  protocol::event::Kind event = protocol::event::Kind::kAugust;
  int zoneX = 0, zoneY = 0, cellX = 72, cellY = 93;
  double fireSeconds = 3, chatSeconds = 10;
  std::atomic<Phase> phase{Phase::kEntering};
  // Bots in (the field, their first match's arena, the event), and those that gave up.
  std::atomic<int> entered{0}, failed{0};
  // Matches: bots in an arena now; matches ended by a shoot-down, and by a player leaving.
  std::atomic<int> inArena{0}, shotDown{0}, departed{0};
  // Events: rounds that ended for a bot; bots admitted to play, per arena
  // (a Velka room's number; the other events 0).
  static constexpr std::size_t kArenas = 64;
  std::atomic<int> eventEnds{0};
  std::atomic<int> admitted[kArenas] = {};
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
  // Matches ended for this bot by a shoot-down, its own or its opponent's.
  int matchesDecided() const { return matchesDecided_; }
  // The other bots whose moves it should see: in the field all; in a match
  // its opponent; in an event the others admitted to its arena.
  std::size_t OthersToSee(std::size_t bots) const;
  const std::string& problem() const { return problem_; }

  void OnConnected(bool ok) override;
  void OnReceived(const std::uint8_t* bytes, std::size_t size) override;
  void OnClosed() override;

 private:
  enum class State {
    kSigningUp,
    kLoggingIn,
    kWaitingToLogIn,
    kEntering,       // the field's or the event's entry asked for
    kInField,        // in the field, or in the event
    kListingRooms,   // Velka: the event's room list asked for
    kInMissionRoom,  // making or looking for a match room
    kInMatchRoom,    // in a room, waiting for the start
    kInMatch,        // in the match's arena (from its entry)
    kEventOver,      // the event's round ended: left for the screens
    kFailed
  };
  static constexpr int kLoginRetries = 5;
  std::string GameId() const;
  std::string GameIdOf(int index) const;
  void ConnectGame();
  void Fail(const std::string& why);
  void SetStart(int x, int y);
  void OnFrame(std::span<const std::uint8_t> frame);
  void OnFieldFrame(std::uint8_t id, const protocol::FrameView& view);
  // A move relayed by the server: its delay, matched by sender and place.
  void CountMove(const protocol::field::ActionRelay& relay);
  // A chat line relayed by the server.
  void CountChat();
  // Whether the bot walks, fires and chats now.
  bool Acting() const;
  // Sends the tick's move, shot and chat line that are due.
  void Act(Clock::time_point now);
  void Send(protocol::Bytes frame);
  // Where the client says it is (the location frame).
  void SendLocation(std::uint8_t place);

  // Matches (BotMatch.cpp). A bot of an even index makes the rooms, the next one joins them.
  bool Maker() const { return index_ % 2 == 0; }
  int Partner() const { return Maker() ? index_ + 1 : index_ - 1; }
  void EnterMissionRoom();
  void OnMatchFrame(std::uint8_t id, const protocol::FrameView& view);
  void OnMatchAction(const protocol::field::ActionRelay& relay);
  void LeaveMatch(bool shownResult);
  void MatchTick(Clock::time_point now);

  // Events (BotEvent.cpp).
  void EnterEvent();
  void OnEventFrame(std::uint8_t id, const protocol::FrameView& view);
  void EventTick(Clock::time_point now);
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
  // Matches: the opponent's user id once it is in; the body's energy left;
  // whether the match has ended (its robots' frames go nowhere then); a
  // challenger's wait for its join's answer and its next look at the list.
  std::uint32_t opponent_ = 0;
  std::int32_t energy_ = 0;
  bool matchOver_ = true, joinAsked_ = false, everEntered_ = false;
  int matchesDecided_ = 0;
  Clock::time_point nextLook_{};
  // Events: admitted to play (not watching), the arena; Velka's rooms seen in its list.
  bool admitted_ = false;
  std::uint32_t arena_ = 0;
  std::vector<std::uint32_t> velkaRooms_;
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
