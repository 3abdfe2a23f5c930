/*
 * Drives one simulated player from sign-up or login into play and measures how long the server
 * takes to relay moves. Received bytes are cut into frames and handled according to the bot's
 * state, while Tick sends whatever is due. A sender records each move's time in the shared table
 * before sending it, and a receiver works out the table slot from the relayed place, so the frame
 * needs no sequence number. Start positions and the user id table must therefore be settled before
 * the running phase. Counts and delays go into the loop's tally.
 */
#include "Bot.h"

#include <algorithm>

#include "protocol/Field.h"
#include "protocol/Login.h"
#include "protocol/Match.h"
#include "protocol/Messages.h"
#include "protocol/SignUp.h"

namespace bot {

namespace pf = protocol::field;
namespace pm = protocol::match;

namespace {

std::int64_t Nanos(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

// Buckets are 20 microseconds wide: 1234 goes into bucket 61. A negative delay counts as zero, and
// the extra last bucket takes everything of 5 s or more.
void Tally::AddDelay(std::int64_t micros) {
  const auto bucket = static_cast<std::size_t>(std::max<std::int64_t>(0, micros) / kBucketMicros);
  ++delays[std::min(bucket, kBuckets)];
}

void Tally::Merge(const Tally& o) {
  movesSent += o.movesSent;
  shotsSent += o.shotsSent;
  chatsSent += o.chatsSent;
  movesRelayed += o.movesRelayed;
  shotsRelayed += o.shotsRelayed;
  chatsRelayed += o.chatsRelayed;
  otherFrames += o.otherFrames;
  unmatched += o.unmatched;
  for (std::size_t i = 0; i < delays.size(); ++i) delays[i] += o.delays[i];
}

std::uint64_t Tally::Matched() const {
  std::uint64_t n = 0;
  for (std::uint32_t count : delays) n += count;
  return n;
}

double Tally::Percentile(double share) const {
  const std::uint64_t total = Matched();
  if (total == 0) return 0;
  const auto wanted = static_cast<std::uint64_t>(share * static_cast<double>(total - 1)) + 1;
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < delays.size(); ++i) {
    seen += delays[i];
    if (seen >= wanted) return static_cast<double>((i + 1) * kBucketMicros) / 1000.0;
  }
  return static_cast<double>(kBuckets * kBucketMicros) / 1000.0;
}

// Index 0 gives the twelve digits 900101100000, whose weighted sum is 38; 38 % 11 is 5, so the
// check digit is 11 - 5 = 6. Indexes 0 to 4 share that number. The five-digit part repeats from
// index 500000 on.
std::string ResidentNumberOf(int index) {
  static constexpr int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  // 1 and six digits: never the repeated pattern the check refuses (its
  // digits 7-12 would have to be three equal pairs, and the first is 1 and 0).
  std::string number = "9001011" + std::to_string(100000 + index / 5).substr(1);
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (number[static_cast<std::size_t>(i)] - '0') * kWeights[i];
  int check = 11 - sum % 11;
  // A remainder of 1 gives 10 and becomes 0; a remainder of 0 gives 11 and becomes 1.
  if (check > 9) check %= 10;
  return number + static_cast<char>('0' + check);
}

// The seed comes from the index, so a bot draws the same random sequence in each run.
Bot::Bot(int index, Shared& shared, Loop& loop, Tally& tally)
    : index_(index), shared_(shared), loop_(loop), tally_(tally), random_(static_cast<unsigned>(index) + 1) {}

std::string Bot::GameId() const { return GameIdOf(index_); }

std::string Bot::GameIdOf(int index) const { return shared_.prefix + std::to_string(index); }

void Bot::Send(protocol::Bytes frame) { link_->Send(frame); }

void Bot::SendLocation(std::uint8_t place) { Send(protocol::EncodeByte(protocol::id::kLocation, place)); }

void Bot::Start() {
  if (shared_.signUpPort == 0) return ConnectGame();
  state_ = State::kSigningUp;
  link_ = loop_.Connect(shared_.address, shared_.signUpPort, this);
  const std::string resident = ResidentNumberOf(index_);
  link_->Send(protocol::EncodeSignUpForm(
      {"Bot", GameId(), "", "", "", shared_.password, resident.substr(0, 6), resident.substr(6)}));
}

// Raising the connection count tells OnReceived, which may be further up the call stack, that its
// buffer now belongs to a new stream. Bytes left from the old one are dropped.
void Bot::ConnectGame() {
  state_ = State::kLoggingIn;
  ++connection_;
  pending_.clear();
  link_ = loop_.Connect(shared_.address, shared_.gamePort, this);
  link_->Send(protocol::EncodeLogin(GameId(), shared_.password));
}

// Keeps the first reason only. The state changes before the link is closed, so a close report that
// follows is ignored by OnClosed. A bot that had already got in is not added to the failed count.
void Bot::Fail(const std::string& why) {
  if (state_ == State::kFailed) return;
  state_ = State::kFailed;
  problem_ = GameId() + ": " + why;
  if (link_) link_->Close();
  if (!everEntered_) ++shared_.failed;
}

// Packs both pixels into one atomic value, so a reader cannot see a new x with an old y. Cell (72,
// 93) is stored as 2304 << 16 | 2976; y must fit in 16 bits or it would spill into x.
void Bot::SetStart(int x, int y) {
  startX_ = x;
  startY_ = y;
  shared_.startOf[static_cast<std::size_t>(index_)] = static_cast<std::uint32_t>(x << 16 | y);
}

void Bot::OnConnected(bool ok) {
  if (!ok)
    Fail(state_ == State::kSigningUp ? "cannot reach the sign-up server" : "cannot reach the game server");
}

void Bot::OnClosed() {
  // These closings are expected: the bot hung up itself, or the run is draining after it had got
  // in.
  if (state_ == State::kFailed || state_ == State::kWaitingToLogIn) return;
  if (shared_.phase == Phase::kDraining && everEntered_) return;
  Fail("the server closed the connection");
}

void Bot::OnReceived(const std::uint8_t* bytes, std::size_t size) {
  // Cut whole frames by their length byte; the cutter of the protocol checks each.
  pending_.insert(pending_.end(), bytes, bytes + size);
  const std::uint64_t connection = connection_;
  std::size_t at = 0;
  while (pending_.size() - at >= protocol::kMinFrameLength) {
    const std::size_t length = pending_[at + 1];
    if (pending_[at] != protocol::kFrameStart || length < protocol::kMinFrameLength)
      return Fail("a stream that is not frames");
    if (pending_.size() - at < length) break;
    // The span points into pending_, which ConnectGame clears during this call when a sign-up is
    // answered. That is why the check below comes before the offset is used again.
    OnFrame(std::span<const std::uint8_t>(pending_.data() + at, length));
    // A failure, or the sign-up answered and the game connection begun: the rest is not this stream's.
    if (state_ == State::kFailed || connection != connection_) return;
    at += length;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(at));
}

void Bot::OnFrame(std::span<const std::uint8_t> frame) {
  protocol::FrameView view;
  if (!protocol::ViewFrame(frame, &view)) return Fail("a frame without its end byte");
  switch (state_) {
    case State::kSigningUp: {
      const auto result = protocol::DecodeSignUpResult(view);
      if (!result) return Fail("an unreadable sign-up answer");
      // A taken game id counts as success, since an earlier run may have made the account; the
      // login then decides.
      if (*result != protocol::SignUpResult::kRegistered && *result != protocol::SignUpResult::kGameIdTaken)
        return Fail("signed up with code " + std::to_string(static_cast<int>(*result)));
      link_->Close();
      return ConnectGame();
    }
    case State::kLoggingIn:
      if (view.id == protocol::id::kRemoved) {
        // Too many logins from this address at once: the server asks for a
        // wait, as it would of a player; the bot tries again later.
        if (++loginRetries_ > kLoginRetries) return Fail("removed at the login");
        state_ = State::kWaitingToLogIn;
        link_->Close();
        std::uniform_int_distribution<int> ms(1000, 3000);
        retryAt_ = Clock::now() + std::chrono::milliseconds(ms(random_));
        return;
      }
      if (view.id != protocol::id::kLogin) return;
      if (protocol::DecodeLoginResult(view) != static_cast<std::uint8_t>(protocol::LoginResult::kAccepted))
        return Fail("the login was refused");
      if (shared_.mode == Mode::kMatch) return EnterMissionRoom();
      if (shared_.mode == Mode::kEvent) return EnterEvent();
      state_ = State::kEntering;
      SendLocation(protocol::location::kField);
      link_->Send(pf::EncodeZoneEnter(
          {static_cast<std::uint16_t>(shared_.zoneX), static_cast<std::uint16_t>(shared_.zoneY),
           static_cast<std::uint16_t>(shared_.cellX), static_cast<std::uint16_t>(shared_.cellY)}));
      // The walk starts at the requested cell, 32 pixels to a cell, unless a zone move names
      // another before the run.
      SetStart(shared_.cellX * 32, shared_.cellY * 32);
      return;
    case State::kEntering:
    case State::kInField:
    case State::kListingRooms:
      return shared_.mode == Mode::kEvent ? OnEventFrame(view.id, view) : OnFieldFrame(view.id, view);
    case State::kInMissionRoom:
    case State::kInMatchRoom:
    case State::kInMatch: return OnMatchFrame(view.id, view);
    case State::kWaitingToLogIn:
    case State::kEventOver:
    case State::kFailed: return;
  }
}

void Bot::OnFieldFrame(std::uint8_t id, const protocol::FrameView& view) {
  protocol::PayloadReader r(view.payload);
  switch (id) {
    case protocol::id::kRemoved: return Fail("removed");
    case pf::id::kZoneEnter:
      // A repeated entry answer is ignored, so the bot is counted as entered once.
      if (state_ != State::kEntering) return;
      userId_ = r.U32();
      if (r.Failed()) return Fail("an unreadable user id");
      state_ = State::kInField;
      everEntered_ = true;
      ++shared_.entered;
      return;
    case pf::id::kRobotData:
      // The equipped right weapon comes first of the kind: the one to fire.
      if (r.U8() == pf::kind::kRightWeapon && weapon_ == 0) weapon_ = r.U16();
      return;
    case pf::id::kZoneMove: {
      // Placed elsewhere: the walk starts at the cell named.
      r.U16();
      r.U16();
      const int cellX = r.U16(), cellY = r.U16();
      // Once the run has begun the start stays fixed, because other bots subtract it to identify
      // this bot's moves.
      if (!r.Failed() && shared_.phase == Phase::kEntering) SetStart(cellX * 32, cellY * 32);
      return;
    }
    case pf::id::kUserAction: {
      const auto relay = pf::DecodeActionRelay(view);
      if (!relay) return Fail("an unreadable action relay");
      if (shared_.phase != Phase::kRunning) return;
      if (relay->action == pf::action::kFire) {
        ++tally_.shotsRelayed;
        ++shotsSeen_;
        return;
      }
      if (relay->action == pf::action::kMove) CountMove(*relay);
      return;
    }
    case pf::id::kChat: return CountChat();
    default:
      if (shared_.phase == Phase::kRunning) ++tally_.otherFrames;
      return;
  }
}

// Recovers the move's slot from its distance to the sender's start. Move 70 from (2304, 2976) is
// at (2352, 2992): dx 48 and dy 16 give 2 * 32 + 6 = 70. Move 1094 has the same place and slot, so
// a delay is right only if the relay arrives within 1024 moves, about 205 s. An unknown sender, a
// place off the 8-pixel grid or an empty slot counts as unmatched.
void Bot::CountMove(const pf::ActionRelay& relay) {
  ++tally_.movesRelayed;
  const auto sender = shared_.botOfUser.find(relay.userId);
  if (sender == shared_.botOfUser.end()) return void(++tally_.unmatched);
  const std::uint32_t from = shared_.startOf[static_cast<std::size_t>(sender->second)].load();
  const int dx = relay.x - static_cast<int>(from >> 16), dy = relay.y - static_cast<int>(from & 0xFFFF);
  if (dx < 0 || dy < 0 || dx % 8 != 0 || dy % 8 != 0) return void(++tally_.unmatched);
  const auto slot = static_cast<std::uint32_t>(dy / 8 * 32 + dx / 8) % Shared::kSlots;
  // Pairs with the release store in Act, which may run on another loop's thread.
  const std::int64_t sent =
      shared_.sendTimes[static_cast<std::size_t>(sender->second)][slot].load(std::memory_order_acquire);
  if (sent == 0) return void(++tally_.unmatched);
  tally_.AddDelay((Nanos(Clock::now()) - sent) / 1000);
  sendersSeen_[relay.userId] = true;
}

void Bot::CountChat() {
  if (shared_.phase != Phase::kRunning) return;
  ++tally_.chatsRelayed;
  ++chatsSeen_;
}

std::size_t Bot::OthersToSee(std::size_t bots) const {
  switch (shared_.mode) {
    case Mode::kField: return bots - 1;
    case Mode::kMatch: return 1;
    case Mode::kEvent: {
      const int admitted = shared_.admitted[arena_ % Shared::kArenas].load();
      // With 10 admitted, a playing bot expects 9 others and a watcher 10. The floor of 0 keeps a
      // negative count from turning into a huge unsigned one.
      return static_cast<std::size_t>(std::max(0, admitted - (admitted_ ? 1 : 0)));
    }
  }
  return 0;
}

bool Bot::Acting() const {
  if (shared_.phase != Phase::kRunning) return false;
  switch (shared_.mode) {
    case Mode::kField: return state_ == State::kInField;
    case Mode::kMatch: return state_ == State::kInMatch && opponent_ != 0 && !matchOver_;
    case Mode::kEvent: return state_ == State::kInField && admitted_;
  }
  return false;
}

// The mode ticks run before the Acting check because they may change what it tests. Clearing
// nextMove_ while idle makes Act draw fresh times when the bot next starts to play.
void Bot::Tick(Clock::time_point now) {
  if (state_ == State::kWaitingToLogIn && now >= retryAt_) ConnectGame();
  if (shared_.mode == Mode::kMatch) MatchTick(now);
  if (shared_.mode == Mode::kEvent) EventTick(now);
  if (!Acting()) {
    nextMove_ = {};
    return;
  }
  Act(now);
}

void Bot::Act(Clock::time_point now) {
  // A match's frames are the field's under the match's ids.
  const bool match = shared_.mode == Mode::kMatch;
  if (nextMove_ == Clock::time_point{}) {
    // Bots spread their reports over the 200 ms; the first shot and line come soon.
    std::uniform_real_distribution<double> within(0, 1);
    nextMove_ = now + Seconds(0.2 * within(random_));
    nextShot_ = now + Seconds(0.5 + within(random_));
    nextChat_ = now + Seconds(0.5 + within(random_));
  }
  std::uniform_real_distribution<double> spread(0.5, 1.5);
  if (now >= nextMove_) {
    // The sequence goes on over pauses and matches, and its first move is number 1.
    ++seq_;
    pf::UserAction move;
    move.x = XOf(seq_);
    move.y = YOf(seq_);
    move.direction = static_cast<std::uint8_t>(seq_ % 32);
    // The time is stored before the frame is sent; otherwise a fast relay could be read while the
    // slot still held an older time or none.
    shared_.sendTimes[static_cast<std::size_t>(index_)][seq_ % Shared::kSlots].store(
        Nanos(Clock::now()), std::memory_order_release);
    Send(match ? pm::Rekeyed(pf::EncodeUserAction(move), pm::id::kAction) : pf::EncodeUserAction(move));
    ++tally_.movesSent;
    // Counting from the due time keeps the average rate when ticks come late: due at 1000 ms and
    // run at 1010, the next is 1200. Run at 1500, it becomes 1700, so missed moves are skipped and
    // not sent in a burst.
    nextMove_ += std::chrono::milliseconds(200);
    if (nextMove_ < now) nextMove_ = now + std::chrono::milliseconds(200);
  }
  // A weapon of 0 means none has been reported yet, and the shot stays due until one is.
  if (now >= nextShot_ && weapon_ != 0) {
    pf::UserAction shot;
    shot.x = XOf(seq_);
    shot.y = YOf(seq_);
    shot.direction = static_cast<std::uint8_t>(seq_ % 32);
    shot.action = pf::action::kFire;
    shot.weapon = pf::action::kRightWeapon;
    shot.partId = weapon_;
    shot.target = opponent_;
    Send(match ? pm::Rekeyed(pf::EncodeUserAction(shot), pm::id::kAction) : pf::EncodeUserAction(shot));
    ++tally_.shotsSent;
    // The factor of 0.5 to 1.5 keeps the set interval as the average: 3 s gives gaps of 1.5 to 4.5
    // s.
    nextShot_ = now + Seconds(shared_.fireSeconds * spread(random_));
  }
  if (now >= nextChat_) {
    const protocol::Bytes line = pf::EncodeChat(GameId() + " " + std::to_string(seq_));
    Send(match ? pm::Rekeyed(line, pm::id::kChat) : line);
    ++tally_.chatsSent;
    nextChat_ = now + Seconds(shared_.chatSeconds * spread(random_));
  }
}

}  // namespace bot
