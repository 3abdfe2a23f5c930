// A bot's matches, as the client's mission room and match host play them:
// the bot of an even index makes a free match room with the least stake,
// the next one finds it in the room list and joins it, the maker starts it,
// both enter the arena and fight until one is shot down; then both go back
// to the mission room and make the next one.
#include "Bot.h"
#include "protocol/Economy.h"
#include "protocol/Match.h"
#include "protocol/Messages.h"

namespace bot {

namespace pf = protocol::field;
namespace pm = protocol::match;
namespace location = protocol::location;

namespace {

constexpr std::int32_t kStake = 1;
// How often a challenger looks at the room list for its partner's room.
constexpr auto kLookEvery = std::chrono::milliseconds(250);

}  // namespace

void Bot::EnterMissionRoom() {
  state_ = State::kInMissionRoom;
  joinAsked_ = false;
  SendLocation(location::kScreens);
  Send(protocol::EncodeEmpty(protocol::id::kMissionRoomEnter));
  Send(protocol::EncodeEmpty(pm::id::kRoomList));
  if (Maker()) Send(pm::EncodeCreate({pm::kFree, kStake, GameId()}));
  else nextLook_ = Clock::now() + kLookEvery;
}

void Bot::MatchTick(Clock::time_point now) {
  if (state_ != State::kInMissionRoom || Maker() || joinAsked_ || now < nextLook_) return;
  Send(protocol::EncodeEmpty(pm::id::kRoomList));
  nextLook_ = now + kLookEvery;
}

void Bot::OnMatchFrame(std::uint8_t id, const protocol::FrameView& view) {
  if (id == protocol::id::kRemoved) return Fail("removed");
  const bool running = shared_.phase == Phase::kRunning;
  protocol::PayloadReader r(view.payload);
  if (state_ == State::kInMissionRoom) {
    if (id == pm::id::kCreate && Maker()) {
      if (protocol::DecodeByte(view) != 1) return Fail("its match room was refused");
    } else if (id == pm::id::kRoomList && !Maker() && !joinAsked_) {
      const auto room = pm::DecodeRoomEntry(view);
      if (!room) return Fail("an unreadable match room");
      if (room->owner == GameIdOf(Partner())) {
        joinAsked_ = true;
        Send(pm::EncodeJoin({room->number, room->kind}));
      }
      return;
    } else if (id == pm::id::kJoin && !Maker()) {
      // Refused (its partner's room went, or is not open yet): it looks again.
      if (protocol::DecodeByte(view) != 1) return void(joinAsked_ = false);
    } else {
      return;
    }
    // The room confirmed, as its screen does.
    Send(protocol::EncodeEmpty(pm::id::kRoomConfirmed));
    SendLocation(location::kMatchRoom);
    state_ = State::kInMatchRoom;
    return;
  }
  if (state_ == State::kInMatchRoom) {
    // The maker hears its challenger's name, and starts.
    if (id == pm::id::kJoin && Maker()) return Send(protocol::EncodeEmpty(pm::id::kStart));
    // The other left the room: the challenger looks for the next one, the maker waits.
    if (id == pm::id::kLeave && !Maker()) return EnterMissionRoom();
    if (id != pm::id::kStart) return;
    state_ = State::kInMatch;
    matchOver_ = false;
    opponent_ = 0;
    weapon_ = 0;
    energy_ = 0;
    Send(protocol::EncodeByte(pm::id::kPosition, 1));
    return;
  }
  switch (id) {
    case pm::id::kPosition:
      userId_ = r.U32();
      if (r.Failed()) return Fail("an unreadable match entry");
      SetStart(shared_.cellX * 32, shared_.cellY * 32);
      ++shared_.inArena;
      if (!everEntered_) {
        everEntered_ = true;
        ++shared_.entered;
      }
      return;
    case pf::id::kRobotData: {
      // Its robot at full energy: the body's energy is what the opponent's shots take.
      protocol::PartValues part;
      if (!protocol::ReadPartValues(r, &part)) return;
      if (part.category == pf::kind::kRightWeapon && weapon_ == 0) weapon_ = part.itemId;
      if (part.category == pf::kind::kBody) energy_ = part.durability;
      return;
    }
    case pf::id::kUserEnter: {
      r.Text(pf::kMaxName);
      const std::uint32_t opponent = r.U32();
      if (r.Failed()) return Fail("an unreadable opponent");
      opponent_ = opponent;
      return;
    }
    case pm::id::kAction: {
      const auto relay = pf::DecodeActionRelay(view);
      if (!relay) return Fail("an unreadable match action");
      return OnMatchAction(*relay);
    }
    case pm::id::kChat: return CountChat();
    case pm::id::kDefeat:
      // Victim and winner: the client shows its result screen and leaves.
      ++matchesDecided_;
      if (r.U32() == userId_) ++shared_.shotDown;
      return LeaveMatch(true);
    case pm::id::kEnd:
      // The opponent left the running match: this one won.
      if (!matchOver_) ++shared_.departed;
      return LeaveMatch(false);
    default:
      if (running) ++tally_.otherFrames;
      return;
  }
}

void Bot::OnMatchAction(const pf::ActionRelay& relay) {
  if (shared_.phase != Phase::kRunning) return;
  if (relay.action == pf::action::kMove) {
    if (relay.userId != userId_) CountMove(relay);
    return;
  }
  if (relay.action != pf::action::kFire) return;
  ++tally_.shotsRelayed;
  // Its own shot exists only through the relay; the opponent's hit it, since
  // the two stand face to face, with the damage the server gave the shot.
  if (relay.userId == userId_) return;
  ++shotsSeen_;
  energy_ -= relay.damage;
  if (energy_ > 0 || matchOver_) return;
  // Shot down: its client reports it once and moves no more.
  matchOver_ = true;
  Send(pm::Rekeyed(pf::EncodeDefeatReport({opponent_, 0, 0}), pm::id::kDefeat));
}

void Bot::LeaveMatch(bool shownResult) {
  matchOver_ = true;
  --shared_.inArena;
  // The result screen shown (or the opponent's leaving seen), then the way back.
  Send(protocol::EncodeEmpty(shownResult ? pm::id::kOver : pm::id::kEnd));
  Send(protocol::EncodeEmpty(protocol::id::kUserList));
  SendLocation(location::kLeaving);
  EnterMissionRoom();
}

}  // namespace bot
