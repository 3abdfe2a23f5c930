// Local play: the behaviour step (attacks and contact tests), the chase and
// the flight, the way round obstacles, the roaming area and the walk, and
// the local and server-directed frames.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MobSpeciesManager.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "common/Saturating.h"
#include "platform/system.h"

namespace creep {

namespace {

// Runs the monsters frame by frame. A behaviour sets an aim point in m.next, and Walk then brings
// the entry in positions_ toward it in small strides, so the two may differ while a monster moves.
// In local play Think starts attacks, Chase or Flee picks a direction, Obstacle turns it into an
// aim and Confine limits that aim. Server-directed frames choose no aim here and only walk toward
// the one already held. Attack counters are loaded here but run down while drawing, so Draw is
// part of the attack timing.
constexpr std::int32_t kBackwardLimit = 12480;
constexpr std::int32_t kBackwardFallback = 30;
constexpr DWORD kLongPauseMs = 2000;

}  // namespace

// ---- Frames --------------------------------------------------------------------------------

void CMobSpeciesManager::PlayLocal() {
  // Think can end in Die, so alive is tested again before moving. Confine has to stand between the
  // aim's choice and Walk, or the monster would take a stride toward a point outside its area.
  PlayFrame([this](MobRecord& m, bool step) {
    Think(m);
    if (m.alive) {
      if (m.fleeing) Flee(m);
      else Chase(m);
      Confine(m);
      Walk(m);
      UpdateCell(m);
    }
    Draw(m, step);
  });
}

void CMobSpeciesManager::PlayServer() {
  PlayFrame([this](MobRecord& m, bool step) {
    ServerContact(m);
    Walk(m);
    UpdateCell(m);
    Draw(m, step);
  });
}

// The three gates are polled once, before the loop, so the slots all see the same answer in a
// frame. Slot 0 is skipped. A behaviour frame does its own walking and drawing whatever the walk
// gate says; other frames draw first and walk only when that gate has elapsed. Dead monsters are
// drawn until their death frames run out.
template <class Behaviour>
void CMobSpeciesManager::PlayFrame(Behaviour behaviour) {
  plat::GetCursorPos(&cursor_);
  const bool step = animationGate_.IsElapsed();
  const bool walk = walkGate_.IsElapsed();
  const bool think = behaviourGate_.IsElapsed();
  for (std::size_t i = 1; i < slots_.size(); ++i) {
    MobRecord& m = slots_[i];
    if (!m.alive) {
      if (m.frame < variant_.deathFrames) Draw(m, step);
    } else if (think) {
      behaviour(m, step);
    } else {
      Draw(m, step);
      if (walk) {
        Walk(m);
        UpdateCell(m);
      }
    }
  }
}

// ---- Behaviour step ------------------------------------------------------------------------

void CMobSpeciesManager::Think(MobRecord& m) {
  if (variant_.barFullHitPoints && m.fleeing) return;
  if (variant_.gateTable) {
    LibraryCounters& counters = Counters();
    // The counter is not kept per monster, so each monster's call moves it on. It runs from 0 to
    // 9, with 9 followed by 0, so a gate table needs ten entries; a zero entry skips this
    // monster's attack step.
    counters.gate = (counters.gate + 1) % 10;
    if (!variant_.gateTable[counters.gate]) return;
  }
  if (!m.chaseTarget) return;  // a monster the server placed has nothing to chase
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  // This is the sum of both axis distances, not the straight line: 30 across and 40 down count as
  // 70. The 64-bit terms keep the differences from overflowing.
  const std::int64_t distance =
      std::llabs(std::int64_t{at.x} - m.chaseTarget[0]) + std::llabs(std::int64_t{at.y} - m.chaseTarget[1]);
  switch (variant_.attackStart) {
    case AttackStart::kContactOrShotWhenIdle:
      // A running attack is left to finish. Contact is tried before a shot, and a distance of 0 in
      // the variant turns that kind of attack off. Resetting the frame starts the attack pictures
      // from the beginning.
      if (m.attackCounter != 0) break;
      if (variant_.contactDistance && distance < variant_.contactDistance) {
        m.attackCounter = variant_.attackLength;
        m.frame = 0;
      } else if (variant_.shotDistance && distance < variant_.shotDistance) {
        m.attackCounter = variant_.attackLength;
        m.frame = 0;
        Fire(m);
        if (variant_.attackSoundAfterShot) QueueSound(&at, variant_.attackSound.id);
      }
      break;
    case AttackStart::kContact:
      // The counter is reloaded on each step in range, so the attack starts to run out only after
      // the target has moved away.
      if (distance < variant_.contactDistance) m.attackCounter = variant_.attackLength;
      break;
    case AttackStart::kShot:
      // No idle test here: a shot leaves on each behaviour step in range that passes the gate
      // table.
      if (distance < variant_.shotDistance) {
        Fire(m);
        m.attackCounter = variant_.attackLength;
      }
      break;
  }
  // An attack started just above is already tested for contact in this same step.
  if (!variant_.localContactTest || m.attackCounter <= 0) return;
  if (variant_.localAttackSoundWhileAttacking && !m.wounded) QueueSound(&m.next, variant_.attackSound.id);
  if (!ContactTest(m)) return;
  if (variant_.contactHit == ContactHit::kAttackSound) {
    QueueSound(&at, variant_.attackSound.id);
  } else if (variant_.contactHit == ContactHit::kExplode) {
    Die(m);
    // This flag keeps Draw from showing the kill points for a monster that blew itself up.
    m.exploded = true;
    QueueSound(&at, variant_.deathSound.id);
  }
}

// The record lives on the stack, so its address is valid only during the call.
void CMobSpeciesManager::Fire(const MobRecord& m) {
  if (!fire_) return;
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  MobFireRecord shot{m.id,
                     variant_.shotDamage,
                     variant_.shotSpeedIndex,
                     variant_.shotRange,
                     static_cast<BYTE>(m.direction),
                     at.x,
                     at.y};
  fire_(&shot);
}

// Contact is tested by posing as a projectile: a strike at the monster's position, shaped by its
// first walk-right picture, goes to the robot's hit test. The strike starts zeroed, so hit stays 0
// unless the test sets it. Without a hit test there is no contact.
bool CMobSpeciesManager::ContactTest(const MobRecord& m) {
  if (!robotHitTest_) return false;
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  ProjectileRecord strike{};
  strike.ownerId = m.id;
  strike.sprite = Picture(kWalkRight, 0);
  strike.direction = m.direction;
  strike.damage = m.attackPower;
  strike.x = at.x;
  strike.y = at.y;
  robotHitTest_(&strike);
  return strike.hit != 0;
}

// ---- Movement ------------------------------------------------------------------------------

double CMobSpeciesManager::Speed(const MobRecord& m) const {
  // An index past the table gives speed 0, which holds the monster in place instead of reading out
  // of bounds.
  return m.speedIndex < speeds_.size() ? static_cast<double>(speeds_[m.speedIndex]) : 0.0;
}

// Takes map pixels; the shift gives 32-pixel cells, so x 70 is cell 2. A shift keeps -1 negative
// where a division would give cell 0, so the range test catches it. Outside the map, or with no
// block table, everything counts as blocked.
bool CMobSpeciesManager::Blocked(std::int32_t px, std::int32_t py) const {
  const std::int32_t cx = px >> 5, cy = py >> 5;
  if (!blocks_ || cx < 0 || cy < 0 || cx >= blockWidth_ || cy >= blockHeight_) return true;
  return blocks_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(blockWidth_) +
                 static_cast<std::size_t>(cx)] != 0;
}

// The tick is stored even without a target, so idle time does not build up into one large move
// later. The unsigned difference stays right when the tick count wraps. The direction is measured
// from the aim point m.next, not from the drawn position.
void CMobSpeciesManager::Chase(MobRecord& m) {
  const DWORD now = plat::GetTickCount();
  const DWORD elapsed = now - m.lastMoveTick;
  m.lastMoveTick = now;
  if (!m.chaseTarget) return;
  if (!(variant_.keepsDirectionWhileAttacking && m.attackCounter > 0))
    m.direction = static_cast<std::int8_t>(DirectionOf(static_cast<double>(m.chaseTarget[0]) - m.next.x,
                                                       static_cast<double>(m.chaseTarget[1]) - m.next.y));
  Obstacle(m, elapsed);
}

void CMobSpeciesManager::Flee(MobRecord& m) {
  const DWORD now = plat::GetTickCount();
  const DWORD elapsed = now - m.lastMoveTick;
  m.lastMoveTick = now;
  if (!m.chaseTarget) return;
  const std::int64_t dx = std::int64_t{m.chaseTarget[0]} - m.next.x;
  const std::int64_t dy = std::int64_t{m.chaseTarget[1]} - m.next.y;
  if (dx + dy > 200) return;
  // There are 36 directions to a full turn, so adding 18 points away from the target: 30 becomes
  // 48 % 36 = 12.
  m.direction =
      static_cast<std::int8_t>((DirectionOf(static_cast<double>(dx), static_cast<double>(dy)) + 18) % 36);
  Obstacle(m, elapsed);
}

// Finds a way round walls by trying one axis at a time, with the state kept in movementMode
// between calls. A call that meets a wall or an opening changes only the mode; the new mode moves
// the aim on the next call.
void CMobSpeciesManager::Obstacle(MobRecord& m, DWORD elapsed) {
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  const double v = Speed(m);
  // A candidate coordinate on one axis: onto the target within 10 pixels,
  // one step forward or backward, or no move after a long pause.
  auto candidate = [&](std::int32_t from, std::int32_t target, double unit, bool backward) {
    const std::int64_t gap = std::int64_t{target} - from;
    std::int64_t result;
    if (gap > -10 && gap < 10) result = target;
    else if (elapsed < kLongPauseMs) {
      // With 50 ms elapsed, a unit of 0.5 and a speed of 0.25 the move is 6.25, cut to 6: from 300
      // that gives 306 forward or 294 backward.
      const std::int64_t move =
          static_cast<std::int64_t>(std::trunc(static_cast<double>(elapsed) * unit * v));
      result = backward ? from - move : from + move;
    } else {
      result = from;
    }
    // Only backward candidates are held to this range; a forward one that leaves the map is turned
    // down by Blocked.
    if (backward && (result < 0 || result > kBackwardLimit)) result = kBackwardFallback;
    return common::ClampToI32(result);
  };
  const int d = m.direction;
  const std::int32_t tx = m.chaseTarget[0], ty = m.chaseTarget[1];
  const std::int32_t fx = candidate(at.x, tx, DirectionCos(d), false);
  const std::int32_t fy = candidate(at.y, ty, DirectionSin(d), false);
  const std::int32_t bx = candidate(at.x, tx, DirectionCos(d), true);
  const std::int32_t by = candidate(at.y, ty, DirectionSin(d), true);
  // Mode 1 heads straight for the target, and unknown values are treated the same. With a wall
  // ahead on x, mode 1 changes to 3, which backs along y until x opens, then 2 slides along x
  // until y opens and 1 takes over again. Modes 4 and 5 continue round the obstacle when backing
  // is blocked too.
  switch (m.movementMode) {
    default:
    case 1:
      if (Blocked(fx, at.y)) m.movementMode = 3;
      else if (Blocked(at.x, fy)) m.movementMode = 2;
      else {
        m.next = {fx, fy};
        m.movementMode = 1;
      }
      break;
    case 2:
      if (!Blocked(at.x, fy)) m.movementMode = 1;
      else if (Blocked(fx, at.y)) m.movementMode = 3;
      else m.next.x = fx;
      break;
    case 3:
      if (!Blocked(fx, at.y)) m.movementMode = 2;
      else if (Blocked(at.x, by)) m.movementMode = 4;
      else m.next.y = by;
      break;
    case 4:
      if (!Blocked(at.x, by)) m.movementMode = 3;
      else if (Blocked(bx, at.y)) m.movementMode = 5;
      else m.next.x = bx;
      break;
    case 5:
      if (!Blocked(bx, at.y)) m.movementMode = 4;
      else if (Blocked(at.x, fy)) m.movementMode = 1;
      else m.next.y = fy;
      break;
  }
}

void CMobSpeciesManager::Confine(MobRecord& m) const {
  if (!m.request || m.request->data.spawn.confine != 1) return;
  const RECT& a = m.area;
  if (m.next.x >= a.left && m.next.x < a.right && m.next.y >= a.top && m.next.y < a.bottom) return;
  // An aim outside is pulled to the nearest edge: with right at 640, an x of 700 becomes 640.
  m.next.x = std::max(a.left, std::min(m.next.x, a.right));
  m.next.y = std::max(a.top, std::min(m.next.y, a.bottom));
}

void CMobSpeciesManager::Walk(MobRecord& m) {
  const WalkPause pause = variant_.walkPause;
  if ((pause == WalkPause::kAttacking || pause == WalkPause::kAttackingOrWounded) && m.attackCounter > 0)
    return;
  // The stride cycle has five entries per axis. It stands still during an attack pause, which
  // returns above, but keeps turning during the wound pauses below.
  m.walkStep = (m.walkStep + 1) % 5;
  if (pause == WalkPause::kWoundFramesAbove4 && m.woundFrames > 4) return;
  if ((pause == WalkPause::kWounded || pause == WalkPause::kAttackingOrWounded) && m.wounded) return;
  MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  auto stepToward = [](std::int32_t& value, std::int32_t target, int step) {
    // A stride is taken only when the gap is larger than it, so the position never overshoots: at
    // 100 with target 104 and stride 5 it stays at 100.
    if (value > target && std::int64_t{value} - target > step) value -= step;
    else if (value < target && std::int64_t{target} - value > step) value += step;
  };
  stepToward(at.x, m.next.x, variant_.walkX[m.walkStep]);
  stepToward(at.y, m.next.y, variant_.walkY[m.walkStep]);
  LibraryCounters& counters = Counters();
  // The count is shared by the walking monsters and rises even when the position did not change. A
  // period of 0 means no sound and also keeps the modulo from dividing by zero.
  ++counters.moveSound;
  if (variant_.moveSoundPeriod && counters.moveSound % static_cast<unsigned>(variant_.moveSoundPeriod) == 0)
    QueueSound(&at, variant_.moveSound.id);
}

// ---- Server-directed contact test --------------------------------------------------------

void CMobSpeciesManager::ServerContact(MobRecord& m) {
  // For these species touching the robot is itself the defeat, so the test runs on each behaviour
  // step without an attack under way.
  if (variant_.serverContactReportsDefeat) {
    if (ContactTest(m)) SendDefeat(m.id, 0);
    return;
  }
  if (m.attackCounter <= 0) return;
  if (variant_.serverContactSound && !m.wounded)
    QueueSound(&positions_[static_cast<std::size_t>(m.slot)], variant_.attackSound.id);
  // The result is not needed: handing the strike to the robot's hit test is all this step does.
  ContactTest(m);
}

}  // namespace creep
