/*
 * Runs the monsters of a shared mission on top of an ordinary field. The first player to enter
 * starts a timer that re-arms itself after each turn; a turn moves the monsters, lets them attack,
 * brings defeated ones back and sends every change to the whole zone. Hit reports arrive between
 * turns and take energy from the same monster list, which at zero leads to the defeat and the
 * money drop. When a turn finds the zone empty, it restores the monsters and lets the timer lapse
 * until someone enters again.
 */
#include "game/modes/MultiMission.h"

#include <algorithm>

#include "Log.h"
#include "game/Session.h"
#include "game/field/Rules.h"

namespace server::modes {
namespace {

namespace pf = protocol::field;
namespace pm = protocol::monster;

// The mission's one zone: its map, 160 by 128 cells, entered at its gateway.
field::FieldSettings MissionSettings() {
  field::FieldSettings settings;
  settings.zones = {{0, 0}};
  // The cell (59, 99) is also written out in IsEntry; the two must stay equal, or entries to this
  // mission are no longer recognised.
  settings.plans = {{{0, 0}, "MM_01", 160, 128, {{59, 99}}, {59, 99}, {}}};
  return settings;
}

// Where the monsters live: a Slime in front of the gateway (west, where a
// robot arriving there faces), the others out of sight of it.
struct Home {
  std::uint8_t kind;
  // The top-left corner in map pixels, not in cells as in the plan above.
  Point at;
};
constexpr Home kHomes[] = {
    {pm::kind::kSlime, {1658, 3110}},
    {pm::kind::kPump, {1358, 3110}},
    {pm::kind::kPump, {2400, 3110}},
    {pm::kind::kSlime, {1858, 2500}},
};

// Clamps instead of wrapping: -5 becomes 0, where a bare cast would give 65531.
std::uint16_t U16(int value) { return static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF)); }

}  // namespace

MultiMission::MultiMission(Storage& storage, const economy::Catalogue& catalogue, Clock& clock)
    : clock_(clock), field_(storage, catalogue, MissionSettings()), chance_(std::random_device{}()) {
  field_.SetClock([&clock] { return clock.NowMs(); });
  // Ids follow the order of kHomes, 0xFF2A0001 to 0xFF2A0004, and a monster keeps its id when it
  // comes back.
  std::uint32_t id = kFirstMonsterId;
  for (const Home& home : kHomes) {
    Monster monster;
    monster.id = id++;
    monster.kind = home.kind;
    monster.home = home.at;
    monsters_.push_back(monster);
  }
  Reset();
}

bool MultiMission::IsEntry(const pf::ZoneEnter& e) {
  return e.zoneX == 0 && e.zoneY == 0 && e.cellX == 59 && e.cellY == 99;
}

// Sends nothing, so it suits only an empty zone or construction. Zeroed times make the first
// attack and the first roam due at once.
void MultiMission::Reset() {
  hitters_.clear();
  for (Monster& m : monsters_) {
    m.at = m.goal = m.home;
    m.energy = KindOf(m.kind).energy;
    m.alive = true;
    m.target = 0;
    m.nextAttackAt = m.nextRoamAt = m.respawnAt = 0;
  }
}

void MultiMission::Tell(Session& session, const Monster& m) const {
  const MonsterKind& kind = KindOf(m.kind);
  session.Send(pm::EncodeSpawn({m.id, m.kind, U16(m.at.x), U16(m.at.y), kind.speedIndex}));
  session.Send(pm::EncodeUpdate(m.id, kind.shotSpeed, kind.shotRange, kind.power));
}

void MultiMission::TellAll(const Monster& m) {
  for (field::Robot* robot : zone().robots()) Tell(robot->session, m);
}

void MultiMission::Enter(Session& session, const pf::ZoneEnter& request) {
  field_.Enter(session, request);
  // The field may not have let the player in; then no monsters are shown and no timer starts.
  if (!field_.Contains(session)) return;
  for (const Monster& m : monsters_)
    if (m.alive) Tell(session, m);
  // A set timer means turns are already running; a second chain would make the monsters act twice
  // as often.
  if (!timer_) ScheduleTurn();
}

void MultiMission::ScheduleTurn() {
  timer_ = clock_.After(kTurnMs, [this] { Turn(); });
}

void MultiMission::MoveTo(Monster& m, Point place, std::uint8_t direction) {
  m.at = place;
  zone().SendAll(pm::EncodeTarget(m.id, U16(place.x), U16(place.y), direction));
}

void MultiMission::Turn() {
  // The last player has left: the mission starts afresh for the next.
  if (zone().robots().empty()) {
    Reset();
    // Enter schedules turns only while this is empty, so without the reset the next players would
    // find the monsters standing still.
    timer_.reset();
    return;
  }
  const std::int64_t now = clock_.NowMs();
  std::vector<Quarry> quarries;
  for (const field::Robot* robot : zone().robots())
    if (robot->visible)
      quarries.push_back({robot->userId, {robot->x + kRobotSize / 2, robot->y + kRobotSize / 2}});

  for (Monster& m : monsters_) {
    const MonsterKind& kind = KindOf(m.kind);
    if (!m.alive) {
      if (now < m.respawnAt) continue;
      m.at = m.goal = m.home;
      m.energy = kind.energy;
      m.alive = true;
      m.target = 0;
      TellAll(m);
      continue;
    }
    m.target = ChooseTarget(m, quarries);
    if (m.target) {
      // The search can't fail: a nonzero target was just picked from these same quarries.
      const Point robot = std::find_if(quarries.begin(), quarries.end(), [&](const Quarry& q) {
                            return q.id == m.target;
                          })->centre;
      const std::uint8_t facing = DirectionOf(robot.x - m.Centre().x, robot.y - m.Centre().y);
      if (InReach(m, robot)) {
        // Within reach but not yet due, it stands still. A Pump, at 1500 ms, strikes about every
        // third turn.
        if (now < m.nextAttackAt) continue;
        // A Pump steps onto the robot to strike; a Slime fires from where it stands.
        const Point place =
            m.kind == pm::kind::kPump ? StepToward(m.at, AttackPlace(robot), kind.step) : m.at;
        MoveTo(m, place, facing);
        zone().SendAll(pm::EncodeAttack(m.id, U16(place.x), U16(place.y), kind.power));
        m.nextAttackAt = now + kind.attackEveryMs;
      } else {
        MoveTo(m, StepToward(m.at, AttackPlace(robot), kind.step), facing);
      }
      // Once the robot is out of sight, the monster waits here until its next roam is due, rather
      // than walking to a goal set before the chase.
      m.goal = m.at;
      continue;
    }
    // Nobody in sight: back toward home, and about it now and then.
    if (now >= m.nextRoamAt) {
      std::uniform_int_distribution<int> offset(-kind.roam, kind.roam);
      // The vertical spread is a quarter of the horizontal: a Pump with roam 120 picks up to 120
      // pixels sideways and 30 up or down from home.
      m.goal = {m.home.x + offset(chance_), m.home.y + offset(chance_) / 4};
      m.nextRoamAt = now + kRoamEveryMs;
    }
    if (!(m.at == m.goal)) {
      const Point next = StepToward(m.at, m.goal, kind.step);
      MoveTo(m, next, DirectionOf(next.x - m.at.x, next.y - m.at.y));
    }
  }
  ScheduleTurn();
}

void MultiMission::Hit(Session& session, const pm::Hit& hit) {
  field::Robot* robot = field_.Find(session);
  auto monster = std::find_if(monsters_.begin(), monsters_.end(),
                              [&](const Monster& m) { return m.id == hit.monster && m.alive; });
  if (!robot || !robot->visible) return session.Refuse("a monster hit from a robot not in the mission");
  // Hits come in as the projectiles land: one already defeated is no fault.
  if (monster == monsters_.end()) return;
  const std::int64_t now = clock_.NowMs();
  // Never having fired counts the same as having fired too long ago.
  if (!robot->firedAt || now - *robot->firedAt > field::kKillWindowMs)
    return session.Refuse("a monster hit without a shot that could make it");
  // The larger of the two attack values is the limit, capped at kMaxDamage: with a limit of 300, a
  // report of 500 takes 300.
  const int attack =
      std::min(std::max(robot->Attack(), robot->Attack(pf::kind::kShoulderWeapon)), field::kMaxDamage);
  monster->energy -= HitDamage(hit.damage, attack);
  hitters_[monster->id].insert(session.name());
  if (monster->energy <= 0) Defeat(*monster);
}

void MultiMission::Defeat(Monster& m) {
  const MonsterKind& kind = KindOf(m.kind);
  // Later hits skip a monster that isn't alive, so one defeat pays only once.
  m.alive = false;
  m.target = 0;
  m.respawnAt = clock_.NowMs() + kRespawnMs;
  field::Zone& mission = zone();
  mission.SendAll(pm::EncodeRemove(m.id));
  // What it leaves where it fell, for whoever picks it up first.
  if (!mission.Full()) {
    field::LyingItem money;
    money.item.kind = pf::kind::kMoney;
    money.item.x = U16(m.Centre().x);
    money.item.y = U16(m.Centre().y);
    money.item.amount = kind.money;
    mission.Lay(money);
  }
  std::string by;
  for (const std::string& name : hitters_[m.id]) by += (by.empty() ? "" : ", ") + name;
  // Cleared so that the monster's next life starts with no hitters.
  hitters_.erase(m.id);
  Log("multi mission: monster %08X defeated, hit by %s", m.id, by.c_str());
}

}  // namespace server::modes
