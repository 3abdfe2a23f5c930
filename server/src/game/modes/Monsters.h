// The multi mission's monsters and the rules of their simple behaviour: a
// monster roams near its home until a robot comes within its sight, then
// walks at it a step each turn and attacks when it is within reach, as long
// as that robot stays in sight; hits reported by the players wear its energy
// down, and at 0 it is defeated, leaves money where it fell and comes back
// home a while later. Every client sees the same monsters: the server moves
// them and tells the whole mission.
#pragma once

#include <cstdint>
#include <span>

namespace server::modes {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(Point, Point) = default;
};

// What a kind of monster is and does.
struct MonsterKind {
  std::uint8_t kind = 0;
  int energy = 0;
  std::uint16_t power = 0;      // a strike's or a shot's damage
  std::uint8_t speedIndex = 0;  // its walking speed, as the clients' speed table gives it
  int step = 0;                 // pixels it walks along each axis in one turn
  int sight = 0;                // robots within this many pixels (each axis) are chased
  int reach = 0;                // within this many pixels it attacks
  std::int64_t attackEveryMs = 0;
  int roam = 0;                               // how far from home it roams while it chases nobody
  std::uint32_t money = 0;                    // what it leaves where it falls
  std::uint8_t shotSpeed = 0, shotRange = 0;  // a Slime's shot: speed index, range in 100 ms
};
const MonsterKind& KindOf(std::uint8_t kind);

// A monster's square is this many pixels wide, from its top-left corner.
inline constexpr int kMonsterSize = 60;
// A robot's square (its blocking area), from its place.
inline constexpr int kRobotSize = 46;

struct Monster {
  std::uint32_t id = 0;
  std::uint8_t kind = 0;
  Point home;  // top-left corners, in map pixels
  Point at;
  Point goal;  // where it roams to
  int energy = 0;
  bool alive = true;
  std::uint32_t target = 0;  // the robot it chases
  std::int64_t nextAttackAt = 0, nextRoamAt = 0, respawnAt = 0;

  Point Centre() const { return {at.x + kMonsterSize / 2, at.y + kMonsterSize / 2}; }
};

// A robot a monster may go for: its user id and the centre of its square.
struct Quarry {
  std::uint32_t id = 0;
  Point centre;
};

// The robot the monster goes for: the one it chases while it stays within
// sight, else the nearest within sight (the first of equals); 0: none.
std::uint32_t ChooseTarget(const Monster& monster, std::span<const Quarry> quarries);
// From `from`, at most `step` pixels along each axis toward `to`.
Point StepToward(Point from, Point to, int step);
// Where a monster stands to attack a robot: its square over the robot's.
Point AttackPlace(Point robotCentre);
bool InReach(const Monster& monster, Point robotCentre);
// The clients' direction of a vector: 0-35 in steps of 10 degrees, 0 right,
// 9 down; a zero vector faces down.
std::uint8_t DirectionOf(int dx, int dy);
// The damage a reported hit deals: what the player's client reported, no
// more than its robot's attack.
int HitDamage(std::uint32_t reported, int attack);

}  // namespace server::modes
