// Scenario files: what the test server's game server sends, and when.
//
// One rule per line ('#' starts a comment):
//   connect [after <ms>] send <bytes>     once the client has connected
//   on <id> [after <ms>] send <bytes>     each time a frame with that id arrives
//   on <id> when [n]=<hh>... [after <ms>] send <bytes>
//                                         ... whose byte n is hh (every condition)
//   on <id> [when ...] since <hh> ...     ... once a frame with id hh has arrived
//   on <id> [when ...] until <hh> ...     ... until a frame with id hh arrives,
//                                         which also drops the rule's waiting sends
//   on <id> [when ...] [since|until ...] once ...   ... the first time only
//   field on <id>                         a frame with that id puts the client in
//                                         the field (a host whose entry sends no
//                                         location frame); it is answered there
//   field location <hh>                   a location frame (0x1A) naming hh puts
//                                         the client in the field, as location 3
//                                         does (the event screens' location 7)
// <bytes> are hex pairs ("F1 0C 01"), "quoted text" (UTF-8 in the file, sent
// as CP949), LEN (the total length of the bytes, for a frame's length byte),
// PLAYER (the player's game id, as the test server was told it), [a..b]
// or [a] (bytes a to b of the frame that fired the rule) and [a..b]+n or
// [a..b]-n (those bytes as a little-endian number plus or minus the decimal
// n, in as many bytes, wrapping: a place next to the client's robot).
//
// The `on` rules are the game server's side of the field: the test server
// gives them the frames the client sends while it is in the field
// (GameConnection). Connect rules start when the client connects.
#pragma once

#include <thread>  // brings the clocks (<chrono> does not build for CP949)
#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "peer.h"

namespace peer {

struct ScenarioRule {
  enum class Trigger { kConnect, kFrame, kFieldEntry, kFieldLocation };
  // One piece of the bytes to send.
  struct Piece {
    enum class Kind { kBytes, kLength, kCopy, kPlayer };
    Kind kind = Kind::kBytes;
    Bytes bytes;                   // kBytes
    std::size_t from = 0, to = 0;  // kCopy: inclusive range of the received frame
    std::int64_t add = 0;          // kCopy: added to the range's little-endian number
  };
  Trigger trigger = Trigger::kFrame;
  std::uint8_t id = 0;
  std::vector<std::pair<std::size_t, std::uint8_t>> when;  // (byte, value) the frame must hold
  std::optional<std::uint8_t> since, until;                // frame ids that open and close the rule
  bool once = false;                                       // fires the first time only
  int afterMs = 0;
  std::vector<Piece> pieces;

  // Whether `frame` fires this frame rule (never a field-entry rule, which sends nothing).
  bool Fires(const Bytes& frame) const;
  // The bytes to send in answer to `frame` (empty for a connect rule); a
  // copied range beyond the frame is left out. PLAYER becomes `player`.
  Bytes Build(const Bytes& frame, const std::string& player = {}) const;
};

// Parses a scenario; on a bad line sets `error` ("line N: ...") and answers nothing.
std::optional<std::vector<ScenarioRule>> ParseScenario(const std::string& text, std::string* error);

// Plays rules: sends the rules' bytes after their delays, from a thread of
// its own, for the frames it is given.
class ScenarioPlayer {
 public:
  using SendFn = std::function<void(const Bytes&)>;

  // `player` is the player's game id, for PLAYER.
  ScenarioPlayer(SendFn send, std::vector<ScenarioRule> rules, std::string player);
  ~ScenarioPlayer();
  ScenarioPlayer(const ScenarioPlayer&) = delete;
  ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

  // A client has connected: the connect rules start.
  void OnConnected();
  // A whole frame the client sent: the rules it fires start.
  void OnFrame(const Bytes& frame);
  // Forgets what is waiting to be sent (the client has left the state the
  // rules were written for).
  void DropPending();
  // How many sends are waiting for their time.
  std::size_t PendingCount();

 private:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    Clock::time_point at;
    Bytes bytes;
    std::optional<std::uint8_t> until;
  };
  void Schedule(const ScenarioRule& rule, const Bytes& frame);
  void Run();

  SendFn send_;
  std::vector<ScenarioRule> rules_;
  std::string player_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Pending> pending_;
  std::array<bool, 256> arrived_{};  // the frame ids the client has sent
  std::vector<bool> fired_;          // by rule: it has fired
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace peer
