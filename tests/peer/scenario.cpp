/*
 * Turns a text script into rules and plays them against the frames a client sends. ParseScenario
 * reads the text line by line and gives either all rules or one error; Fires then tests a frame
 * against a rule and Build composes the answer. ScenarioPlayer queues the built answers with their
 * due times, and its own thread sends them. One mutex guards the queue, the ids seen, the match
 * counts and the chosen mode, which last until EndStay clears them.
 */
#include "scenario.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/system.h"

namespace peer {
namespace {

// Exactly two hex digits pass, so signs and an 0x prefix are refused and std::stoi cannot throw.
bool ParseHexByte(const std::string& token, std::uint8_t* out) {
  if (token.size() != 2 || !std::isxdigit(static_cast<unsigned char>(token[0])) ||
      !std::isxdigit(static_cast<unsigned char>(token[1])))
    return false;
  *out = static_cast<std::uint8_t>(std::stoi(token, nullptr, 16));
  return true;
}

// Splits a line into tokens; "quoted text" stays one token with its quotes.
bool Tokenize(const std::string& line, std::vector<std::string>* tokens) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[at]))) {
      ++at;
    } else if (line[at] == '#') {
      // A comment starts only where a token could: the # in a#b or inside quotes is kept as text.
      break;
    } else if (line[at] == '"') {
      std::size_t end = line.find('"', at + 1);
      if (end == std::string::npos) return false;
      tokens->push_back(line.substr(at, end - at + 1));
      at = end + 1;
    } else {
      std::size_t end = at;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
      tokens->push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return true;
}

// Reads one piece after `send`: LEN, PLAYER, quoted text, a copy such as [3..6] or [3]+10, or a
// two-digit hex byte. The token must not be empty, which Tokenize ensures.
bool ParsePiece(const std::string& token, ScenarioRule::Piece* piece) {
  using Kind = ScenarioRule::Piece::Kind;
  if (token == "LEN") {
    piece->kind = Kind::kLength;
    return true;
  }
  if (token == "PLAYER") {
    piece->kind = Kind::kPlayer;
    return true;
  }
  if (token.front() == '"') {
    piece->kind = Kind::kBytes;
    // Converted from UTF-8 to code page 949, so the bytes sent may be fewer than those in the
    // script.
    const std::string text = plat::Utf8ToCp949(token.substr(1, token.size() - 2));
    piece->bytes.assign(text.begin(), text.end());
    return true;
  }
  const std::size_t close = token.find(']');
  if (token.front() == '[' && close != std::string::npos) {
    const std::string inside = token.substr(1, close - 1);
    const std::string offset = token.substr(close + 1);
    const std::size_t dots = inside.find("..");
    try {
      piece->kind = Kind::kCopy;
      piece->from = std::stoul(inside.substr(0, dots));
      // Both ends are included, and [5] is the range from 5 to 5. Positions are decimal, unlike
      // the hex bytes.
      piece->to = dots == std::string::npos ? piece->from : std::stoul(inside.substr(dots + 2));
      if (!offset.empty()) {
        // Checked by hand because std::stoll would accept trailing text, as in +1x.
        if ((offset[0] != '+' && offset[0] != '-') || offset.size() < 2 ||
            !std::all_of(offset.begin() + 1, offset.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
          return false;
        piece->add = std::stoll(offset);
      }
    } catch (...) {
      return false;
    }
    // A number to add to is at most 8 bytes wide.
    return piece->from <= piece->to && (piece->add == 0 || piece->to - piece->from < 8);
  }
  std::uint8_t b = 0;
  if (!ParseHexByte(token, &b)) return false;
  piece->kind = Kind::kBytes;
  piece->bytes = {b};
  return true;
}

// "[n]=hh": a condition on byte n of the frame.
bool ParseCondition(const std::string& token, std::pair<std::size_t, std::uint8_t>* out) {
  const std::size_t close = token.find("]=");
  if (token.size() < 5 || token.front() != '[' || close == std::string::npos) return false;
  try {
    // [4]=0A gives position 4, read as decimal, and value 0x0A, read as hex.
    out->first = std::stoul(token.substr(1, close - 1));
  } catch (...) {
    return false;
  }
  return ParseHexByte(token.substr(close + 2), &out->second);
}

}  // namespace

// Only frame and mode rules can fire on a frame; connect and field rules give false here. All
// conditions must hold, and one on a byte past the frame's end fails.
bool ScenarioRule::Fires(const Bytes& frame) const {
  if ((trigger != Trigger::kFrame && trigger != Trigger::kMode) || frame.size() < 3 || frame[2] != id)
    return false;
  for (const auto& [at, value] : when)
    if (at >= frame.size() || frame[at] != value) return false;
  return true;
}

Bytes ScenarioRule::Build(const Bytes& frame, const std::string& player) const {
  Bytes out;
  std::optional<std::size_t> lengthAt;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case Piece::Kind::kBytes: out.insert(out.end(), piece.bytes.begin(), piece.bytes.end()); break;
      case Piece::Kind::kLength:
        lengthAt = out.size();
        out.push_back(0);
        break;
      case Piece::Kind::kCopy: {
        const std::size_t start = out.size();
        // Stops at the frame's end, so a range past it copies fewer bytes or none.
        for (std::size_t i = piece.from; i <= piece.to && i < frame.size(); ++i) out.push_back(frame[i]);
        if (piece.add != 0) {
          std::uint64_t value = 0;
          // Takes the copied bytes as one number, lowest byte first. For [3..4]+10, the bytes 08
          // 07 are 1800; the sum 1810 is written back as 12 07.
          for (std::size_t i = out.size(); i > start; --i) value = value << 8 | out[i - 1];
          // A negative number wraps in unsigned arithmetic and so subtracts: 5 with -1 gives 4.
          // The result keeps the copied width, so a single FF with +1 becomes 00.
          value += static_cast<std::uint64_t>(piece.add);
          for (std::size_t i = start; i < out.size(); ++i, value >>= 8)
            out[i] = static_cast<std::uint8_t>(value);
        }
        break;
      }
      case Piece::Kind::kPlayer: out.insert(out.end(), player.begin(), player.end()); break;
    }
  }
  // Filled in last, when the size is known. It counts the whole answer, start and end bytes
  // included, and has one byte to fit in.
  if (lengthAt) out[*lengthAt] = static_cast<std::uint8_t>(out.size());
  return out;
}

namespace {

// These words end a `when` list; any other token there has to be a condition.
bool IsKeyword(const std::string& token) {
  for (const char* k : {"after", "every", "send", "since", "until", "once", "nth"})
    if (token == k) return true;
  return false;
}

// Digits only, so a sign is refused; the catch is for numbers too large for int.
bool ParseNumber(const std::string& token, int* out) {
  if (token.empty() || !std::all_of(token.begin(), token.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  try {
    *out = std::stoi(token);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ScenarioRule>> ParseScenario(const std::string& text, std::string* error) {
  std::vector<ScenarioRule> rules;
  std::istringstream in(text);
  int number = 0;
  int modes = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::vector<std::string> t;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    if (!Tokenize(line, &t)) return fail("unclosed quote");
    if (t.empty()) continue;
    ScenarioRule rule;
    // Rules above the first mode line get 0 and hold in every mode; later ones belong to the
    // nearest mode line above them.
    rule.mode = modes;
    std::size_t at = 0;
    if (t.size() == 3 && t[0] == "field" && t[1] == "on" && ParseHexByte(t[2], &rule.id)) {
      rule.trigger = ScenarioRule::Trigger::kFieldEntry;
      rules.push_back(std::move(rule));
      continue;
    }
    if (t.size() == 3 && t[0] == "field" && t[1] == "location" && ParseHexByte(t[2], &rule.id)) {
      rule.trigger = ScenarioRule::Trigger::kFieldLocation;
      rules.push_back(std::move(rule));
      continue;
    }
    // The conditions of an `on` line or a mode line, from `at` on.
    auto conditions = [&]() -> bool {
      // Without `when` there is nothing to read and `at` stays put, but a `when` with no condition
      // after it is an error.
      if (at >= t.size() || t[at] != "when") return true;
      for (++at; at < t.size() && !IsKeyword(t[at]); ++at) {
        std::pair<std::size_t, std::uint8_t> condition;
        if (!ParseCondition(t[at], &condition)) return false;
        rule.when.push_back(condition);
      }
      return !rule.when.empty();
    };
    if (t[at] == "mode") {
      if (t.size() < 4 || t[2] != "on" || !ParseHexByte(t[3], &rule.id))
        return fail("expected 'mode <name> on <id> [when ...]'");
      for (const ScenarioRule& other : rules)
        if (other.trigger == ScenarioRule::Trigger::kMode && other.modeName == t[1])
          return fail("a second mode '" + t[1] + "'");
      at = 4;
      // A mode line ends with its conditions; it has no `send` part.
      if (!conditions() || at != t.size()) return fail("bad conditions of mode '" + t[1] + "'");
      rule.trigger = ScenarioRule::Trigger::kMode;
      rule.modeName = t[1];
      // Counts from 1, because 0 stands for rules outside any mode and, in the player, for no mode
      // chosen yet.
      rule.mode = ++modes;
      rules.push_back(std::move(rule));
      continue;
    }
    if (t[at] == "connect") {
      rule.trigger = ScenarioRule::Trigger::kConnect;
      ++at;
    } else if (t[at] == "on" && t.size() > 1 && ParseHexByte(t[1], &rule.id)) {
      at = 2;
      if (!conditions()) return fail("expected conditions '[n]=hh' after 'when'");
      while (at + 1 < t.size() && (t[at] == "since" || t[at] == "until")) {
        std::uint8_t id = 0;
        if (!ParseHexByte(t[at + 1], &id)) return fail("bad frame id '" + t[at + 1] + "'");
        (t[at] == "since" ? rule.since : rule.until) = id;
        at += 2;
      }
      if (at < t.size() && t[at] == "once") {
        // `once` is the same as `nth 1`. Without either, nth stays 0 and the rule answers each
        // match.
        rule.nth = 1;
        ++at;
      } else if (at + 1 < t.size() && t[at] == "nth") {
        if (!ParseNumber(t[at + 1], &rule.nth) || rule.nth < 1) return fail("bad count '" + t[at + 1] + "'");
        at += 2;
      }
    } else {
      return fail("expected 'connect', 'on <id>', 'field on <id>', 'field location <hh>' or 'mode'");
    }
    if (at + 1 < t.size() && t[at] == "after") {
      if (!ParseNumber(t[at + 1], &rule.afterMs)) return fail("bad delay");
      at += 2;
    }
    if (at + 1 < t.size() && t[at] == "every") {
      // 0 is refused because everyMs 0 marks a send that does not repeat.
      if (!ParseNumber(t[at + 1], &rule.everyMs) || rule.everyMs < 1) return fail("bad interval");
      at += 2;
    }
    if (at >= t.size() || t[at] != "send") return fail("expected 'send'");
    for (++at; at < t.size(); ++at) {
      ScenarioRule::Piece piece;
      if (!ParsePiece(t[at], &piece)) return fail("bad bytes '" + t[at] + "'");
      rule.pieces.push_back(std::move(piece));
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

ScenarioPlayer::ScenarioPlayer(SendFn send, std::vector<ScenarioRule> rules, std::string player)
    : send_(std::move(send)), rules_(std::move(rules)), player_(std::move(player)), matched_(rules_.size()) {
  // Started in the body, when the initializer list has filled the members that Run and the other
  // methods use.
  thread_ = std::thread(&ScenarioPlayer::Run, this);
}

ScenarioPlayer::~ScenarioPlayer() {
  {
    std::lock_guard lock(mutex_);
    // Sends still waiting are dropped: Run leaves its loop once it sees stop_.
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// There is no frame yet, so the rules are built from an empty one and their copy pieces add
// nothing.
void ScenarioPlayer::OnConnected() {
  for (const ScenarioRule& rule : rules_)
    if (rule.trigger == ScenarioRule::Trigger::kConnect) Schedule(rule, {});
}

// Looks only at the frame and changes nothing, so it is also true when a mode has been chosen
// already.
bool ScenarioPlayer::ChoosesMode(const Bytes& frame) const {
  return std::any_of(rules_.begin(), rules_.end(), [&](const ScenarioRule& rule) {
    return rule.trigger == ScenarioRule::Trigger::kMode && rule.Fires(frame);
  });
}

void ScenarioPlayer::OnFrame(const Bytes& frame) {
  if (frame.size() < 3) return;
  const std::uint8_t id = frame[2];
  int mode = 0;
  {
    std::lock_guard lock(mutex_);
    // The first mode rule that fires wins and stays until EndStay; a later entry frame does not
    // switch modes.
    if (mode_ == 0) {
      for (const ScenarioRule& rule : rules_) {
        if (rule.trigger == ScenarioRule::Trigger::kMode && rule.Fires(frame)) {
          mode_ = rule.mode;
          break;
        }
      }
    }
    mode = mode_;
    // The first arrival of an id cancels the waiting sends that run until it. Later arrivals need
    // no such pass, since the loop below schedules no more of them.
    if (!arrived_[id]) std::erase_if(pending_, [id](const Pending& p) { return p.until == id; });
    // Set before the rules are tried, so a frame counts as its own arrival: `on 50 since 50`
    // answers the first 50, and `on 50 until 50` never answers.
    arrived_[id] = true;
  }
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const ScenarioRule& rule = rules_[i];
    if (rule.trigger != ScenarioRule::Trigger::kFrame || !rule.Fires(frame)) continue;
    if (rule.mode != 0 && rule.mode != mode) continue;
    {
      std::lock_guard lock(mutex_);
      if (rule.since && !arrived_[*rule.since]) continue;
      if (rule.until && arrived_[*rule.until]) continue;
      // Counted only after the mode, since and until tests, so `nth 3` means the third frame that
      // passes them. It fires on that one alone, not on the sixth.
      ++matched_[i];
      if (rule.nth != 0 && matched_[i] != rule.nth) continue;
    }
    // Schedule takes mutex_ itself, so the lock above has to be released by now.
    Schedule(rule, frame);
  }
}

// Returns the player to its state before the first frame, so modes, counts and since/until start
// afresh. The rules and the thread stay.
void ScenarioPlayer::EndStay() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  arrived_ = {};
  std::fill(matched_.begin(), matched_.end(), 0);
  mode_ = 0;
}

std::string ScenarioPlayer::Mode() {
  std::lock_guard lock(mutex_);
  // Mode numbers start at 1, so with no mode chosen nothing matches and the name is empty.
  for (const ScenarioRule& rule : rules_)
    if (rule.trigger == ScenarioRule::Trigger::kMode && rule.mode == mode_) return rule.modeName;
  return {};
}

// A repeating send stays in the queue and is counted until its `until` id arrives or EndStay
// clears it.
std::size_t ScenarioPlayer::PendingCount() {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void ScenarioPlayer::Schedule(const ScenarioRule& rule, const Bytes& frame) {
  std::lock_guard lock(mutex_);
  // The answer is built now, from the frame that caused it; only its sending waits.
  pending_.push_back({Clock::now() + std::chrono::milliseconds(rule.afterMs), rule.Build(frame, player_),
                      rule.until, rule.everyMs});
  changed_.notify_all();
}

void ScenarioPlayer::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Takes the first due entry in queue order, not the one with the earliest time.
    auto due =
        std::find_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.at <= Clock::now(); });
    // send_ runs with mutex_ held, so it must not call player methods that take the same mutex.
    if (due != pending_.end()) {
      // Sent under the lock, so that nothing goes out once EndStay has returned.
      send_(due->bytes);
      // Counted from the planned time rather than from now, so delays do not add up; a send that
      // is several intervals late goes out repeatedly until it has caught up.
      if (due->everyMs > 0) due->at += std::chrono::milliseconds(due->everyMs);
      else pending_.erase(due);
      continue;
    }
    // No one notifies when a time merely comes due, so the queue is looked at about every 10 ms.
    // The wait releases the lock for the other methods.
    changed_.wait_for(lock, std::chrono::milliseconds(10));
  }
}

}  // namespace peer
