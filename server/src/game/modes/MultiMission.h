// The multi mission: a field of its own (one zone on the mission's map,
// entered at its gateway, with the field's rules for everything the robots
// do) whose monsters the server runs for every player in it. Each turn a
// monster chooses its target, walks or attacks (Monsters.h); the players'
// hit reports wear it down; its defeat is told to every player at once, so
// all see the same monster die. The mission runs while players are in it;
// when the last one has left, it starts afresh for the next.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <random>
#include <vector>

#include "Clock.h"
#include "game/field/Field.h"
#include "game/modes/Monsters.h"
#include "protocol/Missions.h"

namespace server::modes {

class MultiMission {
 public:
  // A monster thinks once a turn; a defeated one comes back after a while.
  static constexpr int kTurnMs = 500;
  static constexpr std::int64_t kRespawnMs = 8000;
  // Idle monsters pick a new place to roam to this often.
  static constexpr std::int64_t kRoamEveryMs = 4000;
  // The monsters' ids: within the range the clients' hit tests know.
  static constexpr std::uint32_t kFirstMonsterId = 0xFF2A0001;

  MultiMission(Storage& storage, const economy::Catalogue& catalogue, Clock& clock);

  // Whether the entry request is the multi mission's (its gateway in zone (0, 0)).
  static bool IsEntry(const protocol::field::ZoneEnter& request);

  field::Field& field() { return field_; }
  void Enter(Session& session, const protocol::field::ZoneEnter& request);
  // A player's projectile hit a monster.
  void Hit(Session& session, const protocol::monster::Hit& hit);
  // One turn of every monster (the mission's timer runs it while players are in).
  void Turn();

  const std::vector<Monster>& monsters() const { return monsters_; }
  void SeedChance(std::uint32_t seed) { chance_.seed(seed); }

 private:
  field::Zone& zone() { return *field_.FindZone({0, 0}); }
  // Every monster at home, alive, at full energy.
  void Reset();
  void Tell(Session& session, const Monster& monster) const;
  void TellAll(const Monster& monster);
  void Defeat(Monster& monster);
  void MoveTo(Monster& monster, Point place, std::uint8_t direction);
  void ScheduleTurn();

  Clock& clock_;
  field::Field field_;
  std::vector<Monster> monsters_;
  // The players who hit each monster since it came (for the log).
  std::map<std::uint32_t, std::set<std::string>> hitters_;
  std::shared_ptr<void> timer_;
  std::mt19937 chance_;
};

}  // namespace server::modes
