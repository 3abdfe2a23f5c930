// The per-frame pass: movement towards the server's targets, the drawing of
// every visible monster with its pose, hover outline and name, the Pump's
// strikes, and the death effects.
#include <cmath>

#include "GenericMobManager.h"
#include "common/Directions.h"
#include "common/Saturating.h"
#include "platform/system.h"

namespace creephost {

namespace {

// Advances and draws all monsters once per call of Draw. A first pass moves every node and
// refreshes its cells; then the view origin, the cursor and the shared animation clock are sampled
// once, and a second pass draws from those values. Attack counters set by the message handlers are
// consumed while drawing, where they choose the picture and trigger the Pump's strike. Death
// effects come last and remove themselves when their pictures run out.
constexpr DWORD kLongPauseMs = 3000;
constexpr int kSnapDistance = 10;
constexpr DWORD kClockStepMs = 100;
// At this rate a picture lasts about 33 ms, and an effect of 7 pictures ends after 234 ms.
constexpr double kEffectFramesPerMs = 0.03;
constexpr int kOutlinePaletteIndex = 45;
constexpr COLORREF kNameColour = 9565183;
constexpr int kStrikeSound = 405;
// One idle cycle of ten steps: -1 stands for the start picture, the other values run forwards and
// back through the columns of a picture row.
constexpr int kSlimeIdle[10] = {-1, 0, 1, 2, 3, 4, 3, 2, 1, 0};

// The animation clock and frame counter that all monsters share.
struct SharedClock {
  DWORD lastStep = 0;
  std::uint32_t frames = 0;
};
SharedClock& Clock() {
  static SharedClock clock;
  return clock;
}

// `value` + truncate(elapsed × unit × speed), kept within 32 bits (the
// speed table holds no speed beyond CCommonUtil::kFastestSpeed).
std::int32_t Advance(std::int32_t value, DWORD elapsed, double unit, double speed) {
  // Truncation works towards zero, so steps in both directions are shortened alike: 16 ms at unit
  // 1 and speed 0.2 gives 3.2 and moves 3 pixels, and at unit -1 it moves -3.
  const double step = std::trunc(static_cast<double>(elapsed) * unit * speed);
  return common::ClampToI32(std::int64_t{value} + static_cast<std::int64_t>(step));
}

SpriteRecord* At(std::vector<SpriteRecord>& pictures, std::int64_t index) {
  // Also catches empty picture lists after a failed load; callers get null and leave the picture
  // out.
  if (index < 0 || static_cast<std::uint64_t>(index) >= pictures.size()) return nullptr;
  return &pictures[static_cast<std::size_t>(index)];
}

// The direction group of the attack pictures: 0 right, 1 down, 2 left, 3 up.
int GroupOf(std::int8_t direction) { return direction >= 0 && direction < 36 ? direction / 9 : 0; }

}  // namespace

void CGenericMobManager::Draw() {
  const DWORD now = plat::GetTickCount();
  for (MobNode* m = anchor_.next; m; m = m->next) {
    // The cell update follows the move directly, so every monster is listed at its new place
    // before any strike searches the cells.
    Move(*m, now);
    UpdateCell(*m);
  }

  POINT own{};
  if (robot_.location) robot_.location(&own);
  // The map point shown at the screen's top-left corner: with the robot at map x 1000 and screen x
  // 400 the origin is 600, and a monster at 700 is drawn at 100.
  origin_ = {own.x - robotScreen_.x, own.y - robotScreen_.y};
  plat::GetCursorPos(&cursor_);
  SharedClock& clock = Clock();
  // The unsigned difference stays right when the tick count wraps. However long the gap, a call
  // advances the clock by one step at most.
  const bool stepped = now - clock.lastStep > kClockStepMs;
  if (stepped) {
    clock.lastStep = now;
    ++clock.frames;
  }
  for (MobNode* m = anchor_.next; m; m = m->next) DrawMob(*m, stepped);
  DrawEffects(now);
}

void CGenericMobManager::Move(MobNode& m, DWORD now) {
  const std::int64_t dx = std::int64_t{m.target.x} - m.position.x;
  const std::int64_t dy = std::int64_t{m.target.y} - m.position.y;
  if (robot_.angle) {
    const std::int8_t d = robot_.angle(common::ClampToI32(dx), common::ClampToI32(dy));
    // An answer outside 0-35 leaves the previous direction in place.
    if (d >= 0 && d < 36) m.direction = d;
  }
  const DWORD elapsed = now - m.lastMoveTick;
  // Updated even when nothing moves, so time spent standing is not added to the next walk.
  m.lastMoveTick = now;
  // A speed index beyond the table moves nothing; the snap and the jump
  // after a long pause still bring the monster to its target.
  const double speed = m.speedIndex < speeds_.size() ? static_cast<double>(speeds_[m.speedIndex]) : 0.0;
  // Each axis is settled on its own: with dx 200 and dy 4, y jumps to the target while x keeps
  // walking. A distance of 9 snaps and 10 does not, which keeps a step from swinging back and
  // forth around the target.
  if (dx > -kSnapDistance && dx < kSnapDistance) m.position.x = m.target.x;
  else if (elapsed < kLongPauseMs)
    m.position.x = Advance(m.position.x, elapsed, common::DirectionCos(m.direction), speed);
  else m.position.x = m.target.x;
  if (dy > -kSnapDistance && dy < kSnapDistance) m.position.y = m.target.y;
  else if (elapsed < kLongPauseMs)
    m.position.y = Advance(m.position.y, elapsed, common::DirectionSin(m.direction), speed);
  else m.position.y = m.target.y;
}

SpriteRecord* CGenericMobManager::PictureOf(MobNode& m) {
  const std::uint32_t frames = Clock().frames;
  if (m.kind == kCreepPump) {
    if (m.attackCounter > 0) {
      // Counter 2 shows picture 0 and counter 1 shows picture 1.
      m.pose = static_cast<BYTE>(m.attackCounter % 2);
      return At(pumpAttack_[GroupOf(m.direction)], m.pose);
    }
    m.pose = static_cast<BYTE>(frames % 5);
    return At(pumpStay_, m.pose);
  }
  if (m.kind == kCreepSlime) {
    if (m.attackCounter > 0) {
      m.pose = static_cast<BYTE>(3 - m.attackCounter);
      // The counter runs down 3, 2, 1 while the pictures run up 0, 1, 2.
      return At(slimeAttack_[GroupOf(m.direction)], 3 - std::int64_t{m.attackCounter});
    }
    const int v = kSlimeIdle[frames % 10];
    m.pose = static_cast<BYTE>(v);
    if (v < 0) return At(slimeStay_, 0);
    // The row changes every ten steps and the column comes from the table. For frame 23 the row is
    // 2 and v is 2, giving picture 1 + 10 + 2 = 13; the highest index is 1 + 20 + 4 = 25.
    return At(slimeStay_, 1 + 5 * static_cast<std::int64_t>((frames % 50) / 10) + v);
  }
  return At(pumpStay_, 0);
}

void CGenericMobManager::DrawMob(MobNode& m, bool stepped) {
  const std::int64_t sx = std::int64_t{m.position.x} - origin_.x;
  const std::int64_t sy = std::int64_t{m.position.y} - origin_.y;
  // Besides skipping unseen monsters, this bounds sx and sy so that the casts to int below lose
  // nothing. An attack counter does not run down while its monster is out of view.
  if (sx < view_.left || sx > view_.right || sy < view_.top || sy > view_.bottom) return;
  SpriteRecord* picture = PictureOf(m);
  if (m.kind == kCreepPump && m.attackCounter > 0) Strike(m);
  // Comes after the picture is chosen, so the starting value of the counter gets its picture too.
  // It still runs when the picture is missing, so the attack ends all the same.
  if (stepped && m.attackCounter > 0) --m.attackCounter;
  if (!picture) return;
  const int x = static_cast<int>(sx), y = static_cast<int>(sy);
  picture->SetPosition(x, y);
  const int w = picture->width, h = picture->height;
  const bool hovered = cursor_.x >= x && cursor_.x <= x + w && cursor_.y >= y && cursor_.y <= y + h;
  if (!hovered) {
    if (blit_.print && picture->GetSurface()) blit_.print(picture, 0);
    return;
  }
  blit_.DrawOutlined(*picture, x, y, kOutlinePaletteIndex);
  const char* name = m.kind == kCreepPump ? "Pump" : m.kind == kCreepSlime ? "Slime" : nullptr;
  if (name && blit_.text)
    blit_.text(RECT{x - 60, y + h + 6, x + w + 60, y + h + 26}, name, kNameColour, 1, 1, 0);
}

void CGenericMobManager::Strike(const MobNode& m) {
  QueueSound(m.position, kStrikeSound);
  // The sound plays regardless; the hit test needs the player's own record, and only that player's
  // robot is tested here.
  if (!own_ || !robot_.checkBombCrash || !OnMap(m.cellX, m.cellY)) return;
  static constexpr int kBlock[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& d : kBlock) {
    if (!OnMap(std::int64_t{m.cellX} + d[0], std::int64_t{m.cellY} + d[1])) continue;
    for (const MapCellNode* n = CellState(m.cellX + d[0], m.cellY + d[1]).first; n; n = n->next) {
      if (n->objectId != own_->id) continue;
      // The strike is handed to the robot's hit test as a projectile at the monster's position,
      // with the first Pump picture as its sprite and the monster's id as its owner.
      ProjectileRecord strike{};
      strike.ownerId = m.id;
      strike.sprite = At(pumpStay_, 0);
      strike.direction = m.direction;
      strike.damage = m.attackPower;
      strike.x = m.position.x;
      strike.y = m.position.y;
      robot_.checkBombCrash(&strike);
      break;
    }
  }
}

void CGenericMobManager::DrawEffects(DWORD now) {
  for (DeathEffect* prev = &effects_; prev->next;) {
    DeathEffect* e = prev->next;
    SpriteRecord* picture = At(e->kind == kCreepSlime ? slimeDeath_ : pumpDeath_, e->frame);
    if (picture && blit_.print && picture->GetSurface()) {
      // Effects are not tested against the view as monsters are, so their screen position is
      // clamped before it is narrowed.
      picture->SetPosition(static_cast<int>(common::ClampToI32(std::int64_t{e->position.x} - origin_.x)),
                           static_cast<int>(common::ClampToI32(std::int64_t{e->position.y} - origin_.y)));
      blit_.print(picture, 0);
    }
    const double frame = std::trunc(static_cast<double>(now - e->startTick) * kEffectFramesPerMs);
    // Compared while still a double, because after a long gap the value would not fit the BYTE
    // stored below.
    if (frame >= e->frameCount) {
      prev->next = e->next;
      if (effectTail_ == e) effectTail_ = prev;
      delete e;
      // The predecessor stays where it is, since its next link already leads to the effect after
      // the deleted one.
      continue;
    }
    e->frame = static_cast<BYTE>(frame);
    prev = e;
  }
}

}  // namespace creephost
