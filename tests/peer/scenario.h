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
//   on <id> [when ...] [since|until ...] nth <n> ... ... the n-th time only
//   ... [after <ms>] every <ms> send <bytes>
//                                         sends again every <ms> after the first
//                                         send, until the stay in the field ends
//                                         (or the rule's until frame arrives)
//   field on <id>                         a frame with that id puts the client in
//                                         the field (a host whose entry sends no
//                                         location frame); it is answered there
//   field location <hh>                   a location frame (0x1A) naming hh puts
//                                         the client in the field, as location 3
//                                         does (the event screens' location 7)
//   mode <name> on <id> [when ...]        starts a mode: the rules after it, up to
//                                         the next mode line, are the mode's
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
//
// Modes let one scenario serve every game mode the client can enter: the
// first frame that a mode line names (its id and conditions; the first such
// line in the file) chooses that mode for the stay in the field, and also
// puts the client in the field when it was in the screens. While a mode is
// chosen its rules answer, with the rules before the first mode line, which
// answer in every mode; the other modes' rules stay silent. A stay in the
// field ends when the client leaves it: what the rules still had to send is
// dropped, and since, until, once, nth and the mode start afresh.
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
  enum class Trigger { kConnect, kFrame, kFieldEntry, kFieldLocation, kMode };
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
  int nth = 0;                                             // fires the nth time only (0: every time)
  int afterMs = 0;
  int everyMs = 0;  // sends again at this interval (0: once)
  std::vector<Piece> pieces;
  // The mode the rule belongs to: 0 every mode, else the number (from 1, in
  // the file's order) of the mode line above it; a mode line has its own.
  int mode = 0;
  std::string modeName;  // a mode line's name

  // Whether `frame` fires this frame rule, or chooses this mode line's mode
  // (never a field-entry rule, which sends nothing).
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
  // Whether `frame` names a mode (it chooses it when the client is in the
  // field with no mode chosen).
  bool ChoosesMode(const Bytes& frame) const;
  // A whole frame the client sent while in the field: it may choose a mode,
  // then the rules it fires start.
  void OnFrame(const Bytes& frame);
  // The client has left the field: what is waiting to be sent is dropped,
  // and the rules start afresh (no mode, no frame arrived, none fired).
  void EndStay();
  // The chosen mode's name; empty when none is.
  std::string Mode();
  // How many sends are waiting for their time.
  std::size_t PendingCount();

 private:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    Clock::time_point at;
    Bytes bytes;
    std::optional<std::uint8_t> until;
    int everyMs;
  };
  void Schedule(const ScenarioRule& rule, const Bytes& frame);
  void Run();

  SendFn send_;
  std::vector<ScenarioRule> rules_;
  std::string player_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Pending> pending_;
  std::array<bool, 256> arrived_{};  // the frame ids the client has sent in this stay
  std::vector<int> matched_;         // by rule: the frames that fired it in this stay
  int mode_ = 0;                     // the chosen mode's number (0: none)
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace peer
