// A bot's event, as the client's event hosts play it: the August-15 team
// event and the private combat are entered with location 7 and their entry;
// a Velka room is chosen from the event's room list (the bots spread over
// the rooms listed), whose closing says location 5 before the room's entry.
// The bot fires its event's preset weapon, which the client fits; one that
// the event only lets watch does not act. At the round's end it leaves.
#include <algorithm>

#include "Bot.h"
#include "protocol/Messages.h"

namespace bot {

namespace pf = protocol::field;
namespace pe = protocol::event;
namespace location = protocol::location;

namespace {

// How long a Velka bot reads the room list before it chooses.
constexpr auto kListFor = std::chrono::milliseconds(300);

}  // namespace

void Bot::EnterEvent() {
  SendLocation(location::kEventField);
  if (shared_.event == pe::Kind::kVelka) {
    state_ = State::kListingRooms;
    Send(protocol::EncodeEmpty(pe::id::kRoomList));
    nextLook_ = Clock::now() + kListFor;
    return;
  }
  state_ = State::kEntering;
  Send(pe::EncodeEntry({shared_.event, 0, static_cast<std::uint16_t>(shared_.cellX),
                        static_cast<std::uint16_t>(shared_.cellY)}));
  SetStart(shared_.cellX * 32, shared_.cellY * 32);
}

void Bot::EventTick(Clock::time_point now) {
  if (state_ != State::kListingRooms || now < nextLook_) return;
  if (velkaRooms_.empty()) return Fail("no Velka room in the list");
  arena_ = velkaRooms_[static_cast<std::size_t>(index_) % velkaRooms_.size()];
  SendLocation(location::kLeaving);
  state_ = State::kEntering;
  Send(pe::EncodeEntry({pe::Kind::kVelka, arena_, static_cast<std::uint16_t>(shared_.cellX),
                        static_cast<std::uint16_t>(shared_.cellY)}));
  SetStart(shared_.cellX * 32, shared_.cellY * 32);
}

void Bot::OnEventFrame(std::uint8_t id, const protocol::FrameView& view) {
  const bool running = shared_.phase == Phase::kRunning;
  protocol::PayloadReader r(view.payload);
  switch (id) {
    case protocol::id::kRemoved: return Fail("removed");
    case pe::id::kRoomList: {
      if (state_ != State::kListingRooms) return;
      const std::uint32_t room = r.U32();
      if (r.Failed()) return Fail("an unreadable event room");
      if (std::find(velkaRooms_.begin(), velkaRooms_.end(), room) == velkaRooms_.end())
        velkaRooms_.push_back(room);
      return;
    }
    case pf::id::kRobotData: {
      if (state_ != State::kEntering) return;
      // The own robot's form: August-15 its team and score; the others score and admission.
      userId_ = r.U32();
      if (shared_.event == pe::Kind::kAugust) {
        r.U8();
        r.U32();
        admitted_ = true;
      } else {
        r.U32();
        admitted_ = r.U8() != 0;
      }
      if (r.Failed()) return Fail("an unreadable event robot");
      weapon_ = shared_.event == pe::Kind::kAugust ? pe::kAugustWeapon : pe::kCombatWeapon;
      state_ = State::kInField;
      everEntered_ = true;
      if (admitted_) ++shared_.admitted[arena_ % Shared::kArenas];
      ++shared_.entered;
      return;
    }
    case pf::id::kUserAction: {
      const auto relay = pf::DecodeActionRelay(view);
      if (!relay) return Fail("an unreadable action relay");
      if (!running) return;
      if (relay->action == pf::action::kMove) return CountMove(*relay);
      if (relay->action != pf::action::kFire) return;
      ++tally_.shotsRelayed;
      ++shotsSeen_;
      return;
    }
    case pf::id::kChat: return CountChat();
    case pe::id::kStart:
      // The start picture shown, the host answers.
      return Send(protocol::EncodeEmpty(pe::id::kStart));
    case pe::id::kEnd:
      ++shared_.eventEnds;
      state_ = State::kEventOver;
      Send(protocol::EncodeEmpty(pf::id::kLeave));
      SendLocation(location::kLeaving);
      return;
    default:
      if (running) ++tally_.otherFrames;
      return;
  }
}

}  // namespace bot
