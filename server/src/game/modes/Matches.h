// The match rooms of the mission room and the matches played in them. A
// player makes a room (kind, stake, title), another joins it, the maker
// starts it; both clients then load the match and enter it (0x30), fight,
// and the first defeat reported ends it: the defeated player loses, the
// other wins and is paid the stake. A player who leaves a running match, or
// whose connection ends, loses it; the one left sees the opponent gone.
// Nothing of a match wears or spends what is kept, but the stake.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Catalogue.h"
#include "game/field/Robot.h"
#include "protocol/Field.h"
#include "protocol/Match.h"
#include "storage/Storage.h"

namespace server {
class Session;
}

namespace server::modes {

class Matches {
 public:
  Matches(Storage& storage, const economy::Catalogue& catalogue) : storage_(storage), catalogue_(catalogue) {}
  ~Matches();

  // ---- The mission room --------------------------------------------------------
  // The rooms that wait for a start, one frame each.
  void SendList(Session& asker) const;
  void Create(Session& owner, const protocol::match::CreateRequest& request);
  void Join(Session& challenger, const protocol::match::JoinRequest& request);
  // The owner starts its room once a challenger sits in it.
  void Start(Session& owner);
  // The player leaves the room it waits in (its owner closes it).
  void LeaveRoom(Session& session);
  // The room's chat and whispers, among its two players.
  bool InRoom(const Session& session) const;
  void RoomChat(Session& from, std::string_view text);
  void RoomWhisper(Session& from, std::string_view target, std::string_view text);

  // ---- The match --------------------------------------------------------------
  // The match host's entry (0x30) of a player of a started room.
  void Enter(Session& session);
  // The player has entered its match, which may be over.
  bool Playing(const Session& session) const;
  void Act(Session& session, const protocol::field::UserAction& action);
  void Chat(Session& session, std::string_view text);
  void ChangeEquipment(Session& session, const protocol::field::EquipChange& change);
  // The player's own report of its defeat: it lost.
  void Defeated(Session& session);
  // The player left the arena (its gateway): it lost, if the match still ran.
  void Forfeit(Session& session);

  // Where the client says it is: any place but the match room leaves the
  // room or match it was in.
  void OnLocation(Session& session, std::uint8_t place);
  // The connection ended.
  void Gone(Session& session);

  std::size_t RoomCount() const { return rooms_.size(); }

 private:
  struct Seat {
    Session* session = nullptr;
    std::unique_ptr<field::Robot> robot;  // once entered
  };
  struct Room {
    std::uint32_t number = 0;
    std::uint8_t kind = protocol::match::kStandard;
    std::int32_t stake = 0;
    std::string title;
    std::array<Seat, 2> seats;  // the owner, the challenger
    bool started = false;
    bool over = false;
  };

  Room* RoomOf(const Session& session, int* seat = nullptr) const;
  Room* FindRoom(std::uint32_t number) const;
  std::int64_t MoneyOf(const Session& session) const;
  bool LoadRobot(field::Robot& robot) const;
  // Each player's robot to the other, once both have entered.
  void Meet(Room& room);
  // The match ends with `loser`'s defeat (or departure): the stake goes to the winner.
  void End(Room& room, int loser, bool departed);
  void SendBoth(Room& room, const protocol::Bytes& frame) const;
  void SendOther(Room& room, int seat, const protocol::Bytes& frame) const;

  Storage& storage_;
  const economy::Catalogue& catalogue_;
  std::vector<std::unique_ptr<Room>> rooms_;
};

}  // namespace server::modes
