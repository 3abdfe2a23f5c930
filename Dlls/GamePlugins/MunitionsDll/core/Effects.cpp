// The effect list: trail puffs, explosions, muzzle flashes and gun smoke,
// impacts and the missile hold, each advanced by the time since its start.
#include <algorithm>
#include <cmath>

#include "WeaponManager.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace munitions {

namespace {

constexpr int kImpactSound = 124;
constexpr int kEnergyImpactSound = 459;
constexpr int kSwordFireImpactSound = 461;
constexpr std::uint32_t kHoldMs = 1000;
// Serves as both the modulus of the looping animation and the end mark: a frame equal to it fails
// the `frame < frameCount` test and the effect is removed.
constexpr BYTE kHoldFrames = 17;
// DrawEffect adds this dy, while the table offsets in this file are subtracted, so a positive
// value here moves the picture down the screen.
constexpr Offset kHoldOffset{21, 38};
// AddTrail stores the speed index unshifted and RunEffects adds this before the Speed lookup: a
// bomb of speed index 5 leaves puffs that drift by entry 25.
constexpr int kDriftSpeedShift = 20;

// The remainder of a negative number is negative in C++, hence the second step: -1 becomes
// kDirections - 1, a valid table index.
int Wrapped(std::int32_t direction) { return ((direction % kDirections) + kDirections) % kDirections; }

}  // namespace

// The cap at 255 comes before the cast because converting a larger double to BYTE is undefined.
// For example, 260 ms at rate 0.04 from frame 0 gives 10.4, so frame 10.
BYTE FrameAt(std::uint32_t elapsedMs, double rate, BYTE first) {
  const double frame = first + std::floor(static_cast<double>(elapsedMs) * rate);
  return static_cast<BYTE>(std::min(frame, 255.0));
}

// Appends at the tail, which is the embedded head `effects_` while the list is empty, so
// effectsTail_ must never be null. The list owns the node from here on; callers only fill in its
// fields.
EffectNode* CWeaponManager::NewEffect(BYTE type, std::uint32_t kind, std::int32_t index) {
  auto* node = new EffectNode{};
  node->type = type;
  node->kind = kind;
  node->index = index;
  node->startTick = plat::GetTickCount();
  effectsTail_->next = node;
  effectsTail_ = node;
  return node;
}

// Starts an effect fixed to a map point. The node has no robot, so DropRobotEffects leaves it in
// place.
void CWeaponManager::AddEffect(BYTE type, std::uint32_t kind, std::int32_t index, std::int32_t x,
                               std::int32_t y) {
  EffectNode* node = NewEffect(type, kind, index);
  node->x = x;
  node->y = y;
  // Turns the given centre into the top-left corner that drawing needs: x 100 with a 64 wide first
  // record becomes 68. The frame count is set even without sprites, so the effect still runs out
  // by time.
  auto centre = [&](const std::vector<SpriteRecord>& records, BYTE frames) {
    node->frameCount = frames;
    if (records.empty()) return;
    node->x = x - (records.front().GetWidth() >> 1);
    node->y = y - (records.front().GetHeight() >> 1);
  };
  int sound = 0;
  switch (type) {
    case kEffectBombExpiry:
      if (kind <= 1) {
        centre(bombExpire1_, kBombExpireFrames);
        sound = 135;
      } else if (kind == 3) {
        centre(item3Expire_, 10);
        sound = 462;
      } else if (kind == 5) {
        // For this kind `index` is the bomb's direction, as StartExpiry passes it, and picks the
        // burst offset. The table's dy points up, so it is subtracted.
        node->frameCount = 12;
        const Offset o = Item5BurstTable()[static_cast<std::size_t>(Wrapped(index))];
        node->x = x + o.dx;
        node->y = y - o.dy;
        sound = 456;
      } else {
        centre(bombExpire2_, 20);
        sound = kind == 2 || kind == 4 ? 457 : 135;
      }
      break;
    case kEffectShotImpact:
      if (index == kClassGun) {
        centre(gunImpact_, 10);
      } else if (index == kClassBeam) {
        centre(beamImpact_, 19);
      } else if (index == kClassEnergy) {
        // An energy hit plays this sound here and kImpactSound at the end of the function as well.
        centre(energyImpact_, 10);
        PlaySound(node->x, node->y, kEnergyImpactSound);
      }
      sound = kImpactSound;
      break;
    case kEffectSpitImpact: node->frameCount = 19; break;
    case kEffectSwordFireImpact:
      centre(kind == 0 ? swordImpactLeft_ : swordImpactRight_, 5);
      sound = kSwordFireImpactSound;
      break;
    default: break;
  }
  if (sound) PlaySound(node->x, node->y, sound);
}

// The node keeps the bare robot pointer and later passes read through it, so the record must
// outlive the node or DropRobotEffects must run first.
void CWeaponManager::AddRobotEffect(BYTE type, std::uint32_t kind, std::int32_t index, UserRecord* robot) {
  if (!robot) return;
  EffectNode* node = NewEffect(type, kind, Wrapped(index));
  node->robot = robot;
  node->x = robot->x;
  node->y = robot->y;
  switch (type) {
    case kEffectMuzzleFlash:
      // A kind outside these three gets zero frames, and the next RunEffects pass removes it
      // without drawing it.
      node->frameCount = kind == kClassGun ? 1 : kind == kClassBeam ? 5 : kind == kClassEnergy ? 2 : 0;
      break;
    case kEffectGunSmoke: node->frameCount = 10; break;
    case kEffectMissileHold: node->frameCount = kHoldFrames; break;
    default: break;
  }
}

void CWeaponManager::AddTrail(std::uint32_t bombType, std::int32_t bombFrame, std::int32_t x, std::int32_t y,
                              BYTE driftDirection, BYTE driftSpeed, BYTE firstFrame) {
  EffectNode* node = NewEffect(kEffectTrail, bombType, bombFrame);
  node->driftDirection = static_cast<BYTE>(Wrapped(driftDirection));
  node->driftSpeed = driftSpeed;
  node->firstFrame = firstFrame;
  node->frameCount = 17;
  Offset o{0, 0};
  // Type 4 skips the table and leaves its puff exactly at the bomb's place.
  if (bombType != 4)
    o = TrailOffsetTable(static_cast<int>(bombType))[static_cast<std::size_t>(Wrapped(bombFrame))];
  // The origin is kept apart from x and y because RunEffects computes the drift from it anew on
  // each pass, so rounding does not build up.
  node->originX = node->x = x + o.dx;
  node->originY = node->y = y - o.dy;
}

// Advances, draws and removes effects in one walk. `prev` trails the current node so that it can
// be unlinked, and a node appended during the walk is still reached in the same pass.
void CWeaponManager::RunEffects() {
  const DWORD now = plat::GetTickCount();
  for (EffectNode* prev = &effects_; prev->next;) {
    EffectNode* node = prev->next;
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps past zero.
    const std::uint32_t elapsed = now - node->startTick;
    switch (node->type) {
      case kEffectTrail: {
        node->frame = FrameAt(elapsed, 0.04, node->firstFrame);
        // A drift speed past the table's end does not drift.
        const double reach = elapsed * Speed(node->driftSpeed + kDriftSpeedShift);
        // The sign matches the flight of bomb types 3 and 5 in FlyProjectile, so the puff drifts
        // along the given direction.
        node->x = node->originX - static_cast<std::int32_t>(reach * CosOf(node->driftDirection));
        node->y = node->originY - static_cast<std::int32_t>(reach * SinOf(node->driftDirection));
        break;
      }
      case kEffectBombExpiry: node->frame = FrameAt(elapsed, node->kind == 5 ? 0.02 : 0.01); break;
      case kEffectShotImpact:
        node->frame = FrameAt(elapsed, node->index == kClassEnergy ? 0.02 : 0.05);
        break;
      case kEffectGunSmoke: node->frame = FrameAt(elapsed, 0.006); break;
      case kEffectSpitImpact: node->frame = FrameAt(elapsed, 0.03); break;
      case kEffectSwordFireImpact: node->frame = FrameAt(elapsed, 0.02); break;
      case kEffectMuzzleFlash:
        // The gun flash shows for a single pass: it is drawn here, queues its smoke at the tail,
        // and then has its frame set to the end so that the code below removes it.
        if (node->kind == kClassGun) {
          DrawEffect(node);
          AddRobotEffect(kEffectGunSmoke, 0, node->index, node->robot);
          node->frame = node->frameCount;
        } else if (node->kind == kClassBeam) {
          node->frame = FrameAt(elapsed, 0.01);
          node->x = node->robot->x;
          node->y = node->robot->y;
        } else if (node->kind == kClassEnergy) {
          // The energy flash counts passes, not time, so it is gone after its second pass however
          // long the passes take.
          DrawEffect(node);
          ++node->frame;
        }
        break;
      case kEffectMissileHold:
        // The modulo below keeps the animation looping, so the frame alone would never end it; the
        // clock does. At 1000 ms the frame is 30 % 17 = 13, and past that the end mark is set.
        if (elapsed > kHoldMs) {
          node->frame = kHoldFrames;
        } else {
          node->frame = static_cast<BYTE>(FrameAt(elapsed, 0.03) % kHoldFrames);
          // Repeated on each pass of the hold, so a move begun in between is stopped again; only
          // the own robot is affected.
          if (node->robot == ownRecord_ && ownRecord_ && robot_.stopMove) robot_.stopMove();
        }
        break;
      default: break;
    }
    if (node->frame < node->frameCount) {
      DrawEffect(node);
      prev = node;
      continue;
    }
    // `prev` stays where it is, so the next turn looks at the successor. The tail must step back
    // when the last node goes, or NewEffect would append to deleted memory.
    prev->next = node->next;
    if (effectsTail_ == node) effectsTail_ = prev;
    delete node;
  }
}

void CWeaponManager::DrawEffect(EffectNode* node) {
  const std::int32_t sx = node->x - camera_.x, sy = node->y - camera_.y;
  const std::size_t frame = node->frame;
  auto at = [&](std::vector<SpriteRecord>& records, std::size_t i, std::int32_t x, std::int32_t y,
                bool palette) {
    // A frame beyond the loaded records draws nothing, which also covers sprite arrays that are
    // empty.
    if (i < records.size()) Print(records[i], x, y, palette);
  };
  switch (node->type) {
    case kEffectTrail: at(node->kind == 2 || node->kind == 4 ? trail2_ : trail_, frame, sx, sy, false); break;
    case kEffectBombExpiry:
      if (node->kind <= 1) {
        at(bombExpire1_, frame, sx, sy, false);
      } else if (node->kind == 3) {
        at(item3Expire_, frame, sx, sy, true);
      } else if (node->kind == 5) {
        at(item5Expire_, frame, sx, sy, true);
      } else {
        // One effect draws several staggered copies of a 14-frame animation. At frame 9 a part
        // with delay 4 shows picture 5; with 20 frames in all, a delay of up to 6 still plays to
        // its end.
        for (const ClusterPart& part : kClusterBurst) {
          const int shown = static_cast<int>(frame) - part.delay;
          if (shown >= 0 && shown <= 13)
            at(bombExpire2_, static_cast<std::size_t>(shown), sx + part.offset.dx, sy - part.offset.dy,
               false);
        }
      }
      break;
    case kEffectMuzzleFlash: {
      const UserRecord& robot = *node->robot;
      // The flash's place follows the robot's present position and direction, while the gun and
      // energy pictures are chosen by node->index, the direction at the time of firing.
      const int d = Wrapped(robot.direction);
      const FlashKind kind = node->kind == kClassGun      ? kGunFlash
                             : node->kind == kClassEnergy ? kEnergyFlash
                                                          : kBeamFlash;
      const Offset o = FlashOffsetTable(kind)[static_cast<std::size_t>(d)];
      const std::int32_t x = robot.x - camera_.x + o.dx, y = robot.y - camera_.y - o.dy;
      if (node->kind == kClassGun) at(gunFlash_, static_cast<std::size_t>(node->index), x, y, false);
      if (node->kind == kClassEnergy) at(energyFlash_, static_cast<std::size_t>(node->index), x, y, false);
      if (node->kind == kClassBeam) at(beamFlash_, frame, x, y, false);
      break;
    }
    case kEffectShotImpact:
      if (node->index == kClassGun) at(gunImpact_, frame, sx, sy, false);
      if (node->index == kClassBeam) at(beamImpact_, frame, sx, sy, false);
      if (node->index == kClassEnergy) at(energyImpact_, frame, sx, sy, true);
      break;
    case kEffectGunSmoke: {
      // Smoke uses the place and direction stored when it was created, so it stays behind when the
      // robot moves or turns.
      const Offset o = FlashOffsetTable(kGunSmoke)[static_cast<std::size_t>(Wrapped(node->index))];
      at(gunSmoke_, frame, sx + o.dx, sy - o.dy, false);
      break;
    }
    case kEffectSpitImpact: at(spitImpact_, frame, sx, sy, false); break;
    case kEffectMissileHold:
      // A hold that fails this test is only not drawn; RunEffects still times it and keeps
      // stopping the own robot.
      if (variant_.holdWhileOwnBodyLives ? context_ && context_->bodyEnergy > 0 : node->robot->id != 0)
        at(missileHold_, frame, node->robot->x - camera_.x + kHoldOffset.dx,
           node->robot->y - camera_.y + kHoldOffset.dy, false);
      break;
    case kEffectSwordFireImpact:
      at(node->kind == 0 ? swordImpactLeft_ : swordImpactRight_, frame, sx, sy, true);
      break;
    default: break;
  }
}

// Unlinks and deletes the effects that point at a robot record, with the same trailing pointer and
// tail correction as RunEffects.
void CWeaponManager::DropRobotEffects() {
  for (EffectNode* prev = &effects_; prev->next;) {
    EffectNode* node = prev->next;
    if (!node->robot) {
      prev = node;
      continue;
    }
    prev->next = node->next;
    if (effectsTail_ == node) effectsTail_ = prev;
    delete node;
  }
}

}  // namespace munitions
