// The area weapons: the nuclear time bomb, the flash bomb, the electronic
// trap and the Turmz timed bomb, and the blast list their explosions and
// screen fades live on in.
#include <algorithm>

#include "GadgetsManager.h"
#include "platform/system.h"

namespace gadgets {

namespace {

// Runs the timed weapons frame by frame, then the blasts they leave behind. Draw calls one Run
// method per effect; it measures the effect's age from startTick, draws it and returns true once
// it is finished, so that Draw removes it. The nuclear bomb, the Turmz bomb and a flash that
// catches the own robot continue as nodes that AddBlast puts on blasts_; the trap adds none.
// RunBlasts follows in the same frame, and may itself append further nodes. Damage, blinding and
// holding are applied to the own robot alone.
constexpr std::int32_t kCountdownMs = 6000;
constexpr std::int32_t kSlowCircleMs = 4000;
constexpr std::int32_t kFlashMs = 1000;
constexpr int kCell = 32;
constexpr int kRobotCentre = 45;
constexpr int kTrapOpeningFrames = 13, kTrapLoopFrames = 7, kTurmzBombFrames = 13;
constexpr int kSoundNuclearBlast = 411, kSoundCountdown = 412;
constexpr BYTE kNuclearFrames = 255, kSubFrames = 23, kFadeBackFrames = 10, kTurmzFrames = 22;
constexpr BYTE kFadeSteps = 10;
constexpr int kNuclearExplosionFrames = 15;
constexpr int kBombExpireFrames = 23;  // records behind the weapons' bomb-expiry pointer
constexpr DWORD kNuclearFrameMs = 180;
// The order in which the nuclear pattern's points take the sub-explosions.
constexpr int kSubOrder[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};

// The signed difference keeps the order across the wrap of the tick count: now 5 and tick
// 0xFFFFFFFB differ by 10, so the result is true. Equal ticks give false, and the two must lie
// less than 2^31 ms apart.
bool Later(DWORD now, DWORD tick) { return static_cast<std::int32_t>(now - tick) > 0; }
bool Inside(const RECT& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
// Time since `start`; a start in the future counts as now.
std::int32_t Elapsed(DWORD now, DWORD start) { return std::max(static_cast<std::int32_t>(now - start), 0); }

}  // namespace

// Damage falls with the squared distance inside a square of radius cells each way, its right and
// bottom edges excluded. With power 1000 and radius 10 the reach is 320: a robot 320 to the left
// at the same height takes 1000 - 1000 * 102400 / 204800 = 500, and one at the top left corner
// takes 0.
std::int32_t NuclearDamage(std::uint16_t power, std::int32_t radius, std::int32_t bx, std::int32_t by,
                           std::int32_t ox, std::int32_t oy) {
  const std::int64_t reach = std::int64_t{radius} * kCell;
  if (reach <= 0 || ox < bx - reach || ox >= bx + reach || oy < by - reach || oy >= by + reach) return 0;
  const std::int64_t dx = std::int64_t{bx} - ox, dy = std::int64_t{by} - oy;
  // 64-bit: power * d^2 reaches some 10^18 for the widest radius.
  const std::int64_t damage = power - power * (dx * dx + dy * dy) / (2 * reach * reach);
  return static_cast<std::int32_t>(std::max<std::int64_t>(damage, 0));
}

// One step lasts 100 ms in RunBlasts, so 3 seconds give 30 steps. The lower bound leaves time for
// the whole fade even at 0 seconds; the upper one keeps the count in a BYTE, so 30 seconds end at
// 255 steps.
BYTE BlindingSteps(DWORD seconds) {
  const std::uint64_t steps = std::uint64_t{seconds} * 10;
  return static_cast<BYTE>(std::clamp<std::uint64_t>(steps, kFadeSteps, 255));
}

// Stops at 255 instead of wrapping, because a frame number that fell back below the frame count
// would keep an old blast alive. 250 ms in steps of 100 with first 1 give frame 3.
BYTE BlastFrame(DWORD elapsedMs, DWORD stepMs, DWORD first) {
  return static_cast<BYTE>(std::min<std::uint64_t>(std::uint64_t{elapsedMs} / stepMs + first, 255));
}

bool CSpecialWeaponManager::RunNuclear(ActiveEffect& e, NuclearState& s, DWORD now) {
  // The position is read anew each frame, so the countdown and the final blast follow the user.
  const UserRecord& user = *e.effect.robot;
  const std::int32_t bx = user.x, by = user.y;
  const std::int32_t elapsed = Elapsed(now, s.startTick);
  const POINT at = ToScreen(bx, by);
  if (elapsed < kCountdownMs) {
    // The circle turns at 300 ms a frame, then at 100 ms. The offset of 5000 joins the two parts:
    // 3999 ms shows frame 1, 4000 ms gives 12 - 10 = 2, and 5999 ms gives 21.
    const std::int32_t circle = elapsed < kSlowCircleMs ? elapsed / 300 % 12 : 12 + (elapsed - 5000) / 100;
    Print(Record(kNuclearCircle, circle), at.x + 10, at.y + 90);
    const std::int32_t second = elapsed / 1000;
    if (second != s.lastSecond) {
      s.lastSecond = second;
      PlaySound(bx, by, kSoundCountdown);
    }
    Print(Record(kNuclearDigits, second), at.x + 30, at.y + 90);
    return false;
  }
  AddBlast(kBlastNuclear, 0, bx, by);
  // The distance is taken from the own robot only, and the user of the bomb is not exempt.
  if (ownRecord_ && robot_.nuclearHit) {
    const std::int32_t damage = NuclearDamage(s.power, s.radius, bx, by, ownRecord_->x, ownRecord_->y);
    if (damage > 0) robot_.nuclearHit(user.id, damage, bx, by);
  }
  PlaySound(bx, by, kSoundNuclearBlast);
  return true;
}

bool CSpecialWeaponManager::RunFlash(ActiveEffect& e, FlashBombState& s, DWORD now) {
  const std::int32_t elapsed = Elapsed(now, s.startTick);
  if (elapsed < kFlashMs) {
    // The picture grows from its centre to 249 pixels each way at 999 ms, passing through frames 0
    // to 3.
    const std::int32_t half = elapsed / 4;
    const POINT c = ToScreen(s.centreX, s.centreY);
    Stretch(Record(kFlash, elapsed / 250), RECT{c.x - half, c.y - half, c.x + half, c.y + half});
    return false;
  }
  // The user is spared; the own robot is blinded when its corner stands in the flash.
  if (!IsOwn(e.effect.robot) && ownRecord_ && Inside(s.area, ownRecord_->x, ownRecord_->y))
    AddBlast(kBlastBlinding, BlindingSteps(s.seconds), s.centreX, s.centreY);
  return true;
}

bool CSpecialWeaponManager::RunTrap(ActiveEffect&, ElectTrapState& s, DWORD now) {
  const std::int32_t f = Elapsed(now, s.startTick) / 50;
  SpriteRecord* record = f < kTrapOpeningFrames
                             ? Record(kTrapOpening, f)
                             : Record(kTrapLoop, (f - kTrapOpeningFrames) % kTrapLoopFrames);
  const POINT topLeft = ToScreen(s.area.left, s.area.top),
              bottomRight = ToScreen(s.area.right, s.area.bottom);
  Stretch(record, RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  // Tested after drawing, so the trap still shows and holds the robot in its last frame.
  const bool expired = Later(now, s.endTick);
  // The trap holds the own robot whoever laid it.
  if (ownRecord_ && Inside(s.area, ownRecord_->x + kRobotCentre, ownRecord_->y + kRobotCentre)) {
    if (robot_.stopMove) robot_.stopMove();
    if (robot_.emptyBooster) robot_.emptyBooster();
    // Must follow emptyBooster, so that the booster ends full when the trap lets go. A robot
    // outside the area at that moment gets no refill.
    if (expired && robot_.fullBooster) robot_.fullBooster();
  }
  return expired;
}

bool CSpecialWeaponManager::RunTurmz(ActiveEffect&, TurmzState& s, DWORD now) {
  const DWORD elapsed = now - s.startTick;
  SpriteRecord* record = Record(kTurmzBomb, elapsed / 100 % kTurmzBombFrames);
  const POINT at = ToScreen(s.x, s.y);
  for (const POINT& p : turmzPattern_) Print(record, at.x + p.x, at.y - p.y);
  if (elapsed <= s.fuse) return false;
  AddBlast(kBlastTurmz, 0, s.x, s.y);
  return true;
}

// The meaning of index depends on the type: the step count for a blinding, the pattern point for a
// sub-explosion, and unused for the rest.
void CSpecialWeaponManager::AddBlast(BlastType type, int index, std::int32_t x, std::int32_t y) {
  BlastNode node;
  node.type = type;
  node.startTick = plat::GetTickCount();
  switch (type) {
    case kBlastNuclear:
      node.frameCount = kNuclearFrames;
      node.x = x, node.y = y;
      break;
    case kBlastBlinding: node.frameCount = static_cast<BYTE>(index); break;
    case kBlastSub: {
      // The index wraps at the pattern's size: index 13 in a pattern of 10 points takes point 3.
      const POINT& p = nuclearPattern_[static_cast<std::size_t>(index) % nuclearPattern_.size()];
      node.frameCount = kSubFrames;
      node.x = x + p.x, node.y = y - p.y;
      break;
    }
    case kBlastFadeBack:
      node.frame = 1;
      node.frameCount = kFadeBackFrames;
      break;
    case kBlastTurmz:
      node.frameCount = kTurmzFrames;
      node.x = x, node.y = y;
      break;
  }
  blasts_.push_back(node);
}

void CSpecialWeaponManager::RunBlasts(DWORD now) {
  // Nodes added during the walk are appended and visited in the same pass.
  for (auto it = blasts_.begin(); it != blasts_.end();) {
    // This reference and the iterator stay in use while AddBlast appends, so blasts_ must be a
    // container that keeps both valid on push_back.
    BlastNode& node = *it;
    // A node added during this frame may start a little after the frame's time.
    const DWORD elapsed = static_cast<DWORD>(Elapsed(now, node.startTick));
    switch (node.type) {
      case kBlastNuclear: {
        // Each pass adds one sub-explosion, and the shared counter picks its point: count 17 gives
        // kSubOrder[1], which is point 4. The nuclear node's own frame is not advanced here;
        // DrawBlast ends it.
        const std::uint32_t n = ++Counters().subExplosions;
        AddBlast(kBlastSub, kSubOrder[n % 16], node.x + 50, node.y);
        break;
      }
      case kBlastBlinding:
        node.frame = BlastFrame(elapsed, 100);
        // Only the first ten steps change the fade; the later ones just wait until the frame count
        // is reached.
        if (node.frame < kFadeSteps && blit_.fade) {
          const int v = node.frame * 10 + 1000000;
          blit_.fade(v, v, v);
        }
        if (node.frame >= node.frameCount) AddBlast(kBlastFadeBack, 0, 0, 0);
        break;
      case kBlastSub: node.frame = BlastFrame(elapsed, 30); break;
      case kBlastFadeBack: {
        node.frame = BlastFrame(elapsed, 100, 1);
        // The value falls from 1000 at frame 1 to 100 at frame 10. Starting at 1 also keeps the
        // divisor from being zero.
        const int v = 10000 / (node.frame * 10);
        if (blit_.fade) blit_.fade(v, v, v);
        if (node.frame >= node.frameCount && blit_.setPalette) blit_.setPalette();
        break;
      }
      case kBlastTurmz: node.frame = BlastFrame(elapsed, 100); break;
    }
    if (node.frame < node.frameCount) {
      DrawBlast(node, now);
      ++it;
    } else {
      it = blasts_.erase(it);
    }
  }
}

void CSpecialWeaponManager::DrawBlast(BlastNode& node, DWORD now) {
  const POINT at = ToScreen(node.x, node.y);
  switch (node.type) {
    case kBlastNuclear: {
      // The age is counted in 180 ms pictures, so the explosion lasts 15 * 180 = 2700 ms, however
      // many passes run in that time.
      const DWORD k = static_cast<DWORD>(Elapsed(now, node.startTick)) / kNuclearFrameMs;
      if (k < static_cast<DWORD>(kNuclearExplosionFrames)) {
        Stretch(Record(kNuclearExplosion, k), RECT{at.x - 100, at.y - 120, at.x + 200, at.y + 180},
                &nuclearRect_);
      } else {
        node.frame = node.frameCount;  // freed in the next pass
      }
      break;
    }
    case kBlastSub:
      // The pictures belong to the weapons' records, so the pointer, the index and the uploaded
      // surface are checked before use.
      if (bombExpire_ && node.frame < kBombExpireFrames && bombExpire_[node.frame].GetSurface())
        Print(&bombExpire_[node.frame], at.x, at.y);
      break;
    case kBlastTurmz:
      if (SpriteRecord* record = Record(kTurmzExplosion, node.frame))
        for (const POINT& p : turmzPattern_)
          Print(record, at.x + p.x - (record->GetWidth() >> 1), at.y + p.y - (record->GetHeight() >> 1));
      break;
    default: break;
  }
}

}  // namespace gadgets
