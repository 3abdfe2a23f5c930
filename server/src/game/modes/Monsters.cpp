#include "game/modes/Monsters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace server::modes {
namespace {

// Pump: a close strike; Slime: a shot from afar (a gun's speed, two
// seconds' range), weaker and slower. Speed index 1 is 0.12 pixels a
// millisecond in the clients' table, index 2 0.14: about a step in a turn of
// 500 ms.
constexpr MonsterKind kPump{0, 1500, 30, 2, 70, 400, 40, 1500, 120, 50, 0, 0};
constexpr MonsterKind kSlime{1, 1000, 20, 1, 60, 500, 300, 2500, 80, 80, 1, 20};

int Distance(Point a, Point b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

int StepOf(int from, int to, int step) { return from + std::clamp(to - from, -step, step); }

}  // namespace

const MonsterKind& KindOf(std::uint8_t kind) { return kind == kSlime.kind ? kSlime : kPump; }

std::uint32_t ChooseTarget(const Monster& monster, std::span<const Quarry> quarries) {
  const int sight = KindOf(monster.kind).sight;
  const Point centre = monster.Centre();
  const Quarry* nearest = nullptr;
  for (const Quarry& q : quarries) {
    const int distance = Distance(centre, q.centre);
    if (distance > sight) continue;
    if (q.id == monster.target) return q.id;
    if (!nearest || distance < Distance(centre, nearest->centre)) nearest = &q;
  }
  return nearest ? nearest->id : 0;
}

Point StepToward(Point from, Point to, int step) {
  return {StepOf(from.x, to.x, step), StepOf(from.y, to.y, step)};
}

Point AttackPlace(Point robotCentre) {
  return {robotCentre.x - kMonsterSize / 2, robotCentre.y - kMonsterSize / 2};
}

bool InReach(const Monster& monster, Point robotCentre) {
  return Distance(monster.Centre(), robotCentre) <= KindOf(monster.kind).reach;
}

std::uint8_t DirectionOf(int dx, int dy) {
  if (dx == 0 && dy == 0) return 9;
  double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
  if (degrees < 0) degrees += 360;
  return static_cast<std::uint8_t>(static_cast<int>(std::lround(degrees / 10)) % 36);
}

int HitDamage(std::uint32_t reported, int attack) {
  return static_cast<int>(std::min<std::int64_t>(reported, std::max(0, attack)));
}

}  // namespace server::modes
