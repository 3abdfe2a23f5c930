// The events: the August-15 team event, the private combat and the Velka
// rooms, each an arena of the players in it. An event's round starts with
// its first player and ends on the server's clock (0x28 to everyone in it:
// their end picture, then the screens); the August-15 contest is decided
// shortly before. The robots fight with their event's preset equipment,
// which their clients fit: nothing of an event wears or spends what is kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "economy/Catalogue.h"
#include "game/field/Robot.h"
#include "protocol/Event.h"
#include "protocol/Field.h"

namespace server {
class Session;
}

namespace server::modes {

class Events {
 public:
  Events(Clock& clock, const economy::Catalogue& catalogue, int eventSeconds);
  ~Events();

  // The Velka room list (one frame a room), filled from the players in them.
  void SendRooms(Session& asker) const;

  void Enter(Session& session, const protocol::event::Entry& entry);
  // In an event, or in one that ended and not yet left.
  bool Contains(const Session& session) const;
  // Frames of a player whose event ended are dropped until it leaves.
  bool Finished(const Session& session) const { return finished_.count(&session) != 0; }
  void Leave(Session& session);

  void Act(Session& session, const protocol::field::UserAction& action);
  void Chat(Session& session, std::uint8_t id, std::string_view text);
  void ChangeEquipment(Session& session, const protocol::field::EquipChange& change);
  void Defeated(Session& session, const protocol::field::DefeatReport& report);

  // How many play in an event (tests, the log).
  int Players(protocol::event::Kind kind, std::uint32_t room = 0) const;

 private:
  struct Member {
    std::unique_ptr<field::Robot> robot;
    std::uint8_t team = protocol::event::kTeam2;
    bool admitted = true;
    std::int32_t score = 0;
  };
  struct Arena {
    protocol::event::Kind kind = protocol::event::Kind::kAugust;
    std::uint32_t room = 0;
    std::vector<Member> members;
    bool running = false;
    int kills[2] = {0, 0};  // of team 2 and team 3 in this contest
    std::shared_ptr<void> contestTimer, endTimer;
  };

  Arena* ArenaOf(const Session& session, Member** member = nullptr);
  Arena* FindArena(protocol::event::Kind kind, std::uint32_t room);
  void Start(Arena& arena);
  void DecideContest(Arena& arena);
  void End(Arena& arena);
  // What the others see of `member` when it comes.
  protocol::Bytes Presence(const Arena& arena, const Member& member) const;
  void SendAll(Arena& arena, const protocol::Bytes& frame, const Session* except = nullptr);

  Clock& clock_;
  const economy::Catalogue& catalogue_;
  int eventSeconds_;
  std::vector<std::unique_ptr<Arena>> arenas_;
  std::set<const Session*> finished_;
};

}  // namespace server::modes
