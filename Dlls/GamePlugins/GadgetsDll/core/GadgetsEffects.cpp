// Starting a special weapon from its relayed frame, the per-frame walk of the
// effects, the shield film, the stealth and the hit reaction.
#include <algorithm>
#include <cstdint>

#include "GadgetsManager.h"
#include "common/ByteOrder.h"
#include "platform/system.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace gadgets {

namespace {

// Turns relayed frames into running effects and steps them once per drawn frame. OnFrame checks
// the frame, finds the user's record and stores a state built by StartState in effects_; Draw then
// passes each state to its Run method, removes the finished ones and runs the blasts last. Robot
// records point back into effects_ for the shield film and the stealth, so elements must keep
// their addresses, and Remove clears those pointers. GetDefeatUser uses the shield pointer to
// start the hit reaction that RunShieldFilm plays.
constexpr std::uint16_t kNoPart = 0xFFFF;
constexpr BYTE kSwordWeapon = 1;
constexpr DWORD kShieldHitMs = 1000;
constexpr DWORD kHumMs = 1000;
constexpr std::uint16_t kBeginnerShieldHits = 20;
constexpr int kShieldFrames = 11, kShieldHitFrames = 10;
constexpr std::int64_t kShadowFrames = 7;
constexpr int kCell = 32;
constexpr int kFlashCentre = 50;
constexpr int kSoundStealth = 416, kSoundShieldHum = 414, kSoundFlash = 415;

// `now` is past `tick`, across the wrap of the tick count.
bool Later(DWORD now, DWORD tick) { return static_cast<std::int32_t>(now - tick) > 0; }

RECT Around(std::int32_t x, std::int32_t y, std::int32_t reach) {
  return {x - reach, y - reach, x + reach, y + reach};
}

}  // namespace

// The product is 64-bit and capped because Later compares signed differences: 3,000,000 seconds
// would be 3,000,000,000 ms, which Later would take for a time already past.
DWORD EndTick(DWORD now, DWORD seconds) {
  constexpr std::uint64_t kLongest = 0x7FFFFFFF;  // ms: the reach of a signed tick difference
  return now + static_cast<DWORD>(std::min<std::uint64_t>(std::uint64_t{seconds} * 1000, kLongest));
}

// A horizontal shift in pixels that RunShieldFilm adds to the robot's x, chosen by body picture
// and, for picture 0, by the weapon held.
std::int32_t ShieldFilmOffset(const UserRecord& robot, bool hit) {
  if (hit) return robot.bodyPicture <= 2 ? 0 : -2;
  switch (robot.bodyPicture) {
    case 0: return robot.weaponKind == kSwordWeapon || robot.rightWeaponId == kNoPart ? -5 : -4;
    case 1: return -10;
    default: return -2;
  }
}

std::optional<SpecialWeaponUse> ReadSpecialWeaponUse(const BYTE* frame) {
  // The kind word must lie inside the frame, before its end byte.
  if (!frame || frame[::frame::kLengthAt] < spw_frame::kKindAt + 3) return std::nullopt;
  SpecialWeaponUse use;
  use.kind = common::LoadU16(frame + spw_frame::kKindAt);
  if (use.kind >= kSpecialWeaponKinds) return std::nullopt;
  use.user = common::LoadU32(frame + spw_frame::kUserAt);
  use.aimX = common::LoadU16(frame + spw_frame::kAimXAt);
  use.aimY = common::LoadU16(frame + spw_frame::kAimYAt);
  return use;
}

// The own record is the fallback for when the search is not bound or does not return the own
// robot.
UserRecord* CSpecialWeaponManager::FindRobot(std::uint32_t id) const {
  if (UserRecord* found = search_ ? search_(id) : nullptr) return found;
  return ownRecord_ && ownRecord_->id == id ? ownRecord_ : nullptr;
}

bool CSpecialWeaponManager::IsOwn(const UserRecord* robot) const {
  return robot && ownRecord_ && (robot == ownRecord_ || robot->id == ownRecord_->id);
}

// Looks the user up by the saved id and compares pointers without reading the old record, which
// may be gone. A different record under the same id also counts as gone. Effects on the own record
// need no lookup.
bool CSpecialWeaponManager::Alive(const ActiveEffect& e) const {
  return e.effect.robot == ownRecord_ || (search_ && search_(e.robotId) == e.effect.robot);
}

EffectState CSpecialWeaponManager::StartState(const SpecialWeaponUse& use, const UserRecord& robot) const {
  const DWORD now = plat::GetTickCount();
  // Stays all zero when the weapon has no entry or no parameters, so durations and reaches become
  // 0. The byte offsets read below differ from kind to kind.
  GadgetParameterBlock block{};
  if (const GadgetEntry* entry = context_ ? context_->gadgets.GetEntry(use.kind) : nullptr)
    if (entry->params) block = *entry->params;
  const std::int32_t aimX = use.aimX, aimY = use.aimY;
  switch (use.kind) {
    case kSpwShieldFilm: return ShieldFilmState{now, EndTick(now, block.U32(12)), 0, 0, 0};
    case kSpwStealth: return StealthState{now, EndTick(now, block.U32(8)), robot.x, robot.y, 0};
    case kSpwNuclear: {
      // 64-bit because the square of a large reach exceeds 32 bits. The stored 2 * reach * reach
      // is the squared distance to a corner: radius 10 gives 204800.
      const std::int64_t reach = std::int64_t{block.U16(10)} * kCell;
      return NuclearState{now, block.U16(8), 2 * reach * reach, block.U16(10)};
    }
    case kSpwFlash:
      // The picture is centred 50 pixels into the robot, but the area lies around its corner, the
      // same point RunFlash tests. A reach of 3 cells is 96 pixels each way.
      return FlashBombState{now, block.U32(12), robot.x + kFlashCentre, robot.y + kFlashCentre,
                            Around(robot.x, robot.y, block.U16(8) * kCell)};
    case kSpwTrap:
      return ElectTrapState{now, now + block.U8(8) * 1000u, Around(aimX, aimY, block.U16(10) * kCell)};
    case kSpwTurmz: return TurmzState{now, block.U8(8) * 1000u, aimX, aimY};
    case kSpwYark: return YarkState{now, now, block.U16(10), 0, 0, 0};
    default: return TeleportState{now, 0};
  }
}

void CSpecialWeaponManager::OnFrame(const BYTE* frame) {
  const std::optional<SpecialWeaponUse> use = ReadSpecialWeaponUse(frame);
  if (!use) return;
  // Must run before the new effect is stored; otherwise the next Draw would see the zone change
  // and discard it with the old ones.
  ClearForNewMap();
  UserRecord* robot = FindRobot(use->user);
  if (!robot) return;
  const int kind = use->kind;

  ActiveEffect* effect = nullptr;
  // The shield film, stealth, nuclear bomb and flash restart on a second use.
  if (kind <= kSpwFlash)
    for (ActiveEffect& e : effects_)
      if (e.effect.robot == robot && e.effect.kind == kind) effect = &e;
  if (!effect) {
    effect = &effects_.emplace_back();
    effect->effect.robot = robot;
    effect->effect.kind = kind;
    effect->robotId = robot->id;
  }
  effect->state = StartState(*use, *robot);
  effect->effect.state = &effect->state;
  if (kind == kSpwShieldFilm) robot->specialWeapon = &effect->effect;
  if (kind == kSpwStealth) {
    robot->stealthEffect = &effect->effect;
    PlaySound(robot->x, robot->y, kSoundStealth);
  }
  if (kind == kSpwFlash) PlaySound(robot->x, robot->y, kSoundFlash);
}

CSpecialWeaponManager::EffectIt CSpecialWeaponManager::Remove(EffectIt it) {
  UserRecord* robot = it->effect.robot;
  // Clears a pointer only if it refers to this very effect, and before the erase, so the record is
  // not left pointing at freed memory.
  if (robot && robot->specialWeapon == &it->effect) robot->specialWeapon = nullptr;
  if (robot && robot->stealthEffect == &it->effect) robot->stealthEffect = nullptr;
  return effects_.erase(it);
}

// Does nothing while the zone is unchanged. Effects of other users are erased without touching
// their records, which may no longer exist after the move.
void CSpecialWeaponManager::ClearForNewMap() {
  if (!context_ || (context_->zoneX == zoneX_ && context_->zoneY == zoneY_)) return;
  zoneX_ = context_->zoneX;
  zoneY_ = context_->zoneY;
  for (EffectIt it = effects_.begin(); it != effects_.end();) {
    if (it->effect.robot != ownRecord_) {
      it = effects_.erase(it);
      continue;
    }
    // A stealth or teleport may have hidden the own robot.
    ownRecord_->active = 1;
    it = Remove(it);
  }
  bool faded = false;
  for (const BlastNode& node : blasts_)
    faded = faded || node.type == kBlastBlinding || node.type == kBlastFadeBack;
  blasts_.clear();
  // The fade-back node that would have restored the palette has just been deleted, so it is
  // restored here.
  if (faded && blit_.setPalette) blit_.setPalette();
}

void CSpecialWeaponManager::Draw() {
  ClearForNewMap();
  const DWORD now = plat::GetTickCount();
  POINT own{0, 0};
  if (robot_.location) robot_.location(&own);
  // World position of the screen's top left corner: own robot at (1000, 800) and robotScreen_
  // (300, 200) give (700, 600). It is set before any effect is drawn.
  camera_ = {own.x - robotScreen_.x, own.y - robotScreen_.y};

  for (EffectIt it = effects_.begin(); it != effects_.end();) {
    // A user who left the players' list takes its effects along; its record
    // is not read again.
    if (!Alive(*it)) {
      it = effects_.erase(it);
      continue;
    }
    ActiveEffect& e = *it;
    // Every state type needs a branch here, since std::visit requires the same return type for all
    // alternatives.
    const bool done = std::visit(
        [&](auto& s) {
          using S = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<S, ShieldFilmState>) return RunShieldFilm(e, s, now);
          if constexpr (std::is_same_v<S, StealthState>) return RunStealth(e, s, now);
          if constexpr (std::is_same_v<S, NuclearState>) return RunNuclear(e, s, now);
          if constexpr (std::is_same_v<S, FlashBombState>) return RunFlash(e, s, now);
          if constexpr (std::is_same_v<S, ElectTrapState>) return RunTrap(e, s, now);
          if constexpr (std::is_same_v<S, TurmzState>) return RunTurmz(e, s, now);
          if constexpr (std::is_same_v<S, YarkState>) return RunYark(e, s, now);
          if constexpr (std::is_same_v<S, TeleportState>) return RunTeleport(e, s, now);
        },
        e.state);
    it = done ? Remove(it) : std::next(it);
  }
  // Runs after the effects, so a blast started by one of them is handled in the same frame.
  RunBlasts(now);
}

bool CSpecialWeaponManager::RunShieldFilm(ActiveEffect& e, ShieldFilmState& s, DWORD now) {
  UserRecord& robot = *e.effect.robot;
  const DWORD step = (now - s.startTick) / 100;
  SpriteRecord* record = nullptr;
  if (s.hit == 0) {
    record = Record(kShieldFilm, step % kShieldFrames);
  } else {
    // A zero hitEndTick marks a hit whose reaction has not begun. Further hits within the 1000 ms
    // do not extend it, as GetDefeatUser only sets hit to 1 again.
    if (s.hitEndTick == 0) {
      s.hitStartTick = now;
      s.hitEndTick = now + kShieldHitMs;
    }
    record = Record(kShieldFilmHit, step % kShieldHitFrames);
    if (Later(now, s.hitEndTick)) {
      s.hitEndTick = 0;
      s.hit = 0;
    }
  }
  const POINT at = ToScreen(robot.x + ShieldFilmOffset(robot, s.hit != 0), robot.y);
  if (s.hit == 0) Print(record, at.x, at.y);
  else PrintEffect(record, at.x, at.y);

  if (Later(now, s.endTick)) return true;
  ModuleCounters& counters = Counters();
  // The hum tick is shared by the module, so a restarted shield does not hum sooner than a second
  // after the last hum.
  if (IsOwn(&robot) && now - counters.humTick > kHumMs) {
    counters.humTick = now;
    PlaySound(robot.x, robot.y, kSoundShieldHum);
  }
  return false;
}

bool CSpecialWeaponManager::RunStealth(ActiveEffect& e, StealthState& s, DWORD now) {
  UserRecord& robot = *e.effect.robot;
  // One shadow frame per 33 ms.
  const std::int64_t k = std::int64_t{now - s.startTick} * 3 / 100;
  std::int64_t frame = k;
  if (s.reveal == 0) {
    if (k >= kShadowFrames) {
      frame = kShadowFrames - 1;
      robot.active = 0;
    }
  } else {
    // Plays the shadow backwards from 7 to 0; the effect ends when k reaches 8, after 267 ms.
    frame = kShadowFrames - k;
    robot.active = 1;
    if (frame < 0) return true;
  }
  // The reveal begins at frame 7, so a build whose last shadow frame is lower draws nothing until
  // the count comes down to it.
  if (frame <= variant_.lastShadowFrame) {
    const POINT at = ToScreen(robot.x, robot.y);
    if (IsOwn(&robot)) PrintEffect(Record(kShadow, frame), at.x, at.y);
    else Print(Record(kShadow, frame), at.x, at.y);
  }
  // Moving from the saved position or running out of time starts the reveal, even while the robot
  // is still fading out. Resetting startTick makes k count from 0 again, and reveal keeps this
  // from happening twice.
  if (s.reveal == 0 && (robot.x != s.savedX || robot.y != s.savedY || Later(now, s.endTick))) {
    s.startTick = now;
    s.reveal = 1;
  }
  return false;
}

void CSpecialWeaponManager::GetDefeatUser(UserRecord* robot) {
  if (!robot) return;
  for (ActiveEffect& e : effects_) {
    // The pointer is only compared with the live effects, never followed. A match ends the search,
    // so a robot with a running shield does not get the beginner hits below.
    if (robot->specialWeapon != &e.effect) continue;
    if (auto* shield = std::get_if<ShieldFilmState>(&e.state)) shield->hit = 1;
    return;
  }
  if (variant_.beginnerShieldHits && robot->beginner == kBeginnerShieldActive)
    robot->shieldHits = kBeginnerShieldHits;
}

}  // namespace gadgets
