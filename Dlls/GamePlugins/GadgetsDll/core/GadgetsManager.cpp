// The manager's life: bindings, pictures and patterns, and the drawing and
// sound helpers every effect uses.
#include "GadgetsManager.h"

#include <cstdio>
#include <string>

#include "WorldSprites/FrameLoader.h"
#include "common/ErrorLog.h"
#include "common/SpriteSet.h"
#include "platform/system.h"
#include "gamehost/PatternPack.h"
#include "tervalune/SharedGameContext.h"

namespace gadgets {

namespace {

// Kept outside the manager, so the values carry on when GadgetsDllInitiailize replaces it: the
// turn of the parts in RepairStep, for example, does not start over.
ModuleCounters g_counters;

// One animation to take from a sprite set. The record count is also the size of the placeholder
// array when the set cannot be read.
struct SpriteArray {
  const char* animation;
  int records;
};

// The first point of a pattern group, or (0, 0) when the pack lacks it.
POINT FirstPoint(const CPatternPack& pack, const std::string& name) {
  // A point is two 32-bit values, x at byte 0 and y at byte 4, hence the minimum of 8 bytes. The
  // casts to signed keep negative offsets negative.
  PatternData data;
  if (!pack.LoadPattern(name, &data) || !data.data || data.size < 8) return {0, 0};
  return {static_cast<std::int32_t>(common::LoadU32(data.data.get())),
          static_cast<std::int32_t>(common::LoadU32(data.data.get() + 4))};
}

}  // namespace

ModuleCounters& Counters() { return g_counters; }

CSpecialWeaponManager::~CSpecialWeaponManager() {
  // The other players' records may be gone already (the host destroys them
  // first); only the own robot's links are undone.
  for (ActiveEffect& e : effects_) {
    // Only the pointer is compared, so another player's record is never read here. The second test
    // covers a null own record, which would otherwise match an effect whose robot is null.
    if (e.effect.robot != ownRecord_ || !ownRecord_) continue;
    // A link is cleared only if it points at this very effect, which is about to be freed with the
    // list; a link to anything else is left alone.
    if (ownRecord_->specialWeapon == &e.effect) ownRecord_->specialWeapon = nullptr;
    if (ownRecord_->stealthEffect == &e.effect) ownRecord_->stealthEffect = nullptr;
  }
}

// Bind has to run before LoadSprites, which hands the bound upload entry to the frame loader. A
// null context is accepted and gives zone 0, 0.
void CSpecialWeaponManager::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  context_ = context;
  mainWindow_ = mainWindow;
  hostModule_ = hostModule;
  effects_.clear();
  blasts_.clear();
  zoneX_ = context ? context->zoneX : 0;
  zoneY_ = context ? context->zoneY : 0;
  Bind();
  LoadSprites();
}

// Looks up the entries of the other modules. The drawing and sound helpers below test their
// pointer before calling, so an entry left null makes them do nothing.
void CSpecialWeaponManager::Bind() {
  const HMODULE graphics = context_ ? context_->hBlitDll : nullptr;
  blit_.upload = BIND_EXPORT(graphics, BlitDllBitToSurfaceGxBmp);
  blit_.release = BIND_EXPORT(graphics, BlitDllReleaseSprite);
  blit_.print = BIND_EXPORT(graphics, BlitDllPreviousPrintSprite);
  blit_.printEffect = BIND_EXPORT(graphics, BlitDllPreviousPrintPalettEffect);
  blit_.copy = BIND_EXPORT(graphics, BlitDllSpriteToSpriteCopy_Clipping);
  blit_.fade = BIND_EXPORT(graphics, BlitDllFadeInOut);
  blit_.setPalette = BIND_EXPORT(graphics, BlitDllSetPalette);
  playSound_ = BIND_EXPORT(context_ ? context_->hAudioDll : nullptr, SoundMDllPlaySetting);

  // Bound only in builds that teleport to the gateway; RunTeleport leaves the robot in place when
  // this is null.
  if (variant_.teleportToGateway) gateway_ = BIND_EXPORT(hostModule_, GamesDllGetGatewayLoc);
  rivalsModule_ = HOST_COMPONENT(hostModule_, GamesDllGetOtherUsersHandle);
  search_ = BIND_EXPORT(rivalsModule_, RivalsDllSearchOtherUserInfo);

  robotModule_ = HOST_COMPONENT(hostModule_, GamesDllGetMyTypeHandle);
  robot_.location = BIND_EXPORT(robotModule_, RobotDllGetLocation);
  robot_.screenLocation = BIND_EXPORT(robotModule_, RobotDllGetAbsoluteMytypeLoc);
  robot_.data = BIND_EXPORT(robotModule_, RobotDllGetMytypeData);
  robot_.nuclearHit = BIND_EXPORT(robotModule_, RobotDllCheckBombCrash_Nuclear);
  robot_.stopMove = BIND_EXPORT(robotModule_, RobotDllSetStopMove);
  robot_.emptyBooster = BIND_EXPORT(robotModule_, RobotDllSetEmptyBooster);
  robot_.fullBooster = BIND_EXPORT(robotModule_, RobotDllSetFullBooster);
  if (robot_.screenLocation) robot_.screenLocation(&robotScreen_);
  // Fetched once per Initialize and kept; the destructor recognises the own robot's effects by
  // comparing with this pointer.
  ownRecord_ = robot_.data ? robot_.data() : nullptr;

  munitionsModule_ = HOST_COMPONENT(hostModule_, GamesDllGetWeaponHandle);
  bombExpireSprites_ = BIND_EXPORT(munitionsModule_, MunitionsDllGetBombExpireSprite);
  bombExpire_ = bombExpireSprites_ ? bombExpireSprites_() : nullptr;
}

void CSpecialWeaponManager::LoadSprites() {
  const std::string folder = ".\\Picdata\\GameData\\Weapon\\";
  auto load = [&](const char* setName, std::initializer_list<std::pair<Sprites, SpriteArray>> arrays) {
    CSpriteSet set;
    // A set that cannot be read is reported by the reader; its records stay empty.
    const bool read = set.LoadSprite(folder + setName + ".min", folder + setName + ".bit");
    // Each array gets its slots even when the set failed, so indexing stays valid; Record then
    // filters out entries without a surface.
    for (const auto& [array, what] : arrays) {
      sprites_[array] =
          read ? world::LoadFrames(set, what.animation, 0, what.records, blit_.upload, kUploadSystemMemory)
               : std::vector<SpriteRecord>(static_cast<std::size_t>(what.records));
    }
  };
  load("Spw_Shiled_Film", {{kShieldFilm, {"SPW_Normal", 11}}, {kShieldFilmHit, {"SPW_Damage", 10}}});
  load("Spw_Shadow_Shark", {{kShadow, {"Spw_Shadow_Shark", 7}}});
  load("Spw_Nuclear_Expire", {{kNuclearExplosion, {"Spw_Nuclear_Expire", 15}},
                              {kNuclearCircle, {"Circle", 24}},
                              {kNuclearDigits, {"Number", 6}}});
  // Must follow the load of Spw_Nuclear_Expire, which fills this array. After a failed read,
  // element 0 still exists because 15 placeholder records were made.
  const SpriteRecord& first = sprites_[kNuclearExplosion][0];
  nuclearRect_ = {0, 0, first.GetWidth(), first.GetHeight()};
  LoadPatterns();
  load("Spw_FlashBomb", {{kFlash, {"Spw_FlashBomb", 4}}});
  load("Spw_Electtrap", {{kTrapOpening, {"First", 13}}, {kTrapLoop, {"Loop", 7}}});
  load("Spw_Turmz", {{kTurmzBomb, {"Normal", 13}}, {kTurmzExplosion, {"Expire", 22}}});
  load("Spw_Yark", {{kYarkRobot, {"Robot", 6}}, {kYarkSpark, {"Spark", 6}}});
  load("Spw_Teleport", {{kTeleport, {"Spw_Teleport", 15}}});
}

void CSpecialWeaponManager::LoadPatterns() {
  // The nuclear pattern is optional: without it the sub-explosions start at the blast.
  CPatternPack nuclear;
  if (nuclear.Load(".\\pattern\\Nuclear.pat")) {
    // The group names count from zero with two digits, Nuclear00 to Nuclear15, each filling the
    // slot of the same number.
    for (int i = 0; i < 16; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, "Nuclear%02d", i);
      nuclearPattern_[i] = FirstPoint(nuclear, name);
    }
  }
  CPatternPack turmz;
  if (turmz.Load(".\\pattern\\Spw_Turmz.pat")) {
    // Here the names count from one: slot 0 takes group "1" and slot 2 takes group "3".
    for (int i = 0; i < 3; ++i) turmzPattern_[i] = FirstPoint(turmz, std::to_string(i + 1));
  } else {
    CErrorLog::ShowError(" Spw_Turmz.pat file의 Load에 실패했습니다");
  }
  CPatternPack yark;
  if (yark.Load(".\\pattern\\Spw_Yark.pat")) {
    for (int i = 0; i < 6; ++i) {
      yarkPattern_[i] = FirstPoint(yark, std::to_string(i + 1));
      // The spark offsets sit six slots behind the robot offsets, as RunYark expects: place 2 uses
      // slot 2 (group "3") and slot 8 (group "S3").
      yarkPattern_[6 + i] = FirstPoint(yark, "S" + std::to_string(i + 1));
    }
  } else {
    CErrorLog::ShowError(" Spw_Yark.pat file의 Load에 실패했습니다");
  }
}

// Covers only the arrays loaded by LoadSprites; the bomb-expiry sprites come from the munitions
// module and are not released here.
void CSpecialWeaponManager::ReleaseSprites() {
  for (auto& array : sprites_) world::ReleaseFrames(array, blit_.release);
}

// The index is 64 bits wide so that a frame number computed from elapsed time is range-checked
// before it is narrowed. With the 15 teleport records, 14 is the last valid index and 15 gives
// null. Callers may pass the null straight on, since the print helpers ignore it.
SpriteRecord* CSpecialWeaponManager::Record(Sprites array, std::int64_t index) {
  std::vector<SpriteRecord>& records = sprites_[array];
  if (index < 0 || index >= static_cast<std::int64_t>(records.size())) return nullptr;
  SpriteRecord* record = &records[static_cast<std::size_t>(index)];
  return record->GetSurface() ? record : nullptr;
}

void CSpecialWeaponManager::Print(SpriteRecord* record, std::int32_t x, std::int32_t y) {
  if (!record || !blit_.print) return;
  // The position is stored in the shared record, so each call overwrites the one before; it must
  // be set right before printing.
  record->SetPosition(x, y);
  blit_.print(record, 0);
}

void CSpecialWeaponManager::PrintEffect(SpriteRecord* record, std::int32_t x, std::int32_t y) {
  if (!record || !blit_.printEffect) return;
  record->SetPosition(x, y);
  blit_.printEffect(record, 0, 0);
}

// The place and size come from `dest` alone, and the record's stored position is not touched.
// Without a `source` the whole picture is used.
void CSpecialWeaponManager::Stretch(SpriteRecord* record, const RECT& dest, const RECT* source) {
  if (!record || !blit_.copy) return;
  const RECT whole{0, 0, record->GetWidth(), record->GetHeight()};
  blit_.copy(nullptr, record, dest, source ? *source : whole, 0, kBlitWait | kBlitKeySource);
}

// Takes map coordinates, not screen ones: RunYark and RunTeleport pass the robot's x and y without
// ToScreen.
void CSpecialWeaponManager::PlaySound(std::int32_t x, std::int32_t y, int id) {
  if (!playSound_) return;
  const std::int32_t at[2] = {x, y};
  playSound_(at, id);
}

}  // namespace gadgets
