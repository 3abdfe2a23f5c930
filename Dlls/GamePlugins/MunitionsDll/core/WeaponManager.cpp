// The manager's life, its bindings and what it loads, the map it is handed
// and the fire frames it turns into projectiles.
#include "WeaponManager.h"

#include <cstring>
#include <string>

#include "WorldSprites/FrameLoader.h"
#include "common/CommonUtil.h"
#include "common/ErrorLog.h"
#include "common/PartRecords.h"
#include "gamehost/HostEntries.h"
#include "gamehost/PatternPack.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace munitions {

namespace {

// groups says how many names, counted from the start of kGroupNames, are looked up in the file.
struct PatternFile {
  const char* path;
  const char* failure;
  int groups;
};
// The position here is also the index into patterns_: 0 holds the two-group file, 1 the four-group
// and 2 the six-group.
constexpr PatternFile kPatternFiles[3] = {
    {".\\Pattern\\Missile_2Fire.pat", "Missile_2Fire.pat file의 Load에 실패했습니다", 2},
    {".\\Pattern\\Missile_4Fire.pat", "Missile_4Fire.pat file의 Load에 실패했습니다", 4},
    {".\\Pattern\\Missile_6Fire.pat", "Missile_6Fire.pat file의 Load에 실패했습니다", 6},
};
// These are lookup keys handed to LoadPattern as spelled, so they must match the names stored in
// the pattern files. A two-group file uses First and Second.
constexpr const char* kGroupNames[6] = {"First", "Second", "Third", "Forth", "Fifth", "Sixth"};

// Callers pass the head node's next, not the head itself, which is a member and must not be
// deleted. The link is read before its node is freed.
template <class T>
void FreeList(T* first) {
  while (first) {
    T* next = first->next;
    delete first;
    first = next;
  }
}

}  // namespace

// The list nodes are owned here, but the UserRecord pointers inside them are not, so those records
// are left alone.
CWeaponManager::~CWeaponManager() {
  FreeList(projectiles_.next);
  FreeList(effects_.next);
  FreeList(swordAttacks_.next);
  // Sprite arrays are released through this list by name. An array added to the class must be
  // added here as well, or its frames are not handed to ReleaseFrames.
  for (auto* records : {&gun_,         &gunImpact_,    &gunFlash_,    &gunSmoke_,        &beam_,
                        &beamFlash_,   &beamImpact_,   &bomb_,        &item1_,           &item2_,
                        &item3_,       &item4_,        &item5_,       &swordImpactLeft_, &swordImpactRight_,
                        &trail_,       &trail2_,       &spit_,        &spitImpact_,      &missile_,
                        &missileHold_, &bombExpire1_,  &bombExpire2_, &item3Expire_,     &item5Expire_,
                        &energy_,      &energyImpact_, &energyFlash_, &swordFireLeft_,   &swordFireRight_})
    world::ReleaseFrames(*records, blit_.release);
}

// Order matters: a module handle is fetched before its exports are bound, and the blit exports are
// bound before LoadSprites, which passes blit_.upload to the frame loader. InitializeAfter has to
// follow, since it calls robot_.data.
void CWeaponManager::Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule) {
  mainWindow_ = mainWindow;
  context_ = context;
  hostModule_ = hostModule;

  mapModule_ = HOST_COMPONENT(hostModule, GamesDllGetMapHandle);
  robotModule_ = HOST_COMPONENT(hostModule, GamesDllGetMyTypeHandle);
  robot_.location = BIND_EXPORT(robotModule_, RobotDllGetLocation);
  robot_.screenLocation = BIND_EXPORT(robotModule_, RobotDllGetAbsoluteMytypeLoc);
  robot_.checkBombCrash = BIND_EXPORT(robotModule_, RobotDllCheckBombCrash);
  robot_.data = BIND_EXPORT(robotModule_, RobotDllGetMytypeData);
  robot_.stopMove = BIND_EXPORT(robotModule_, RobotDllSetStopMove);
  // Without this export the call is skipped and robotScreen_ keeps its starting value of (0, 0).
  if (robot_.screenLocation) robot_.screenLocation(&robotScreen_);
  rivalsModule_ = HOST_COMPONENT(hostModule, GamesDllGetOtherUsersHandle);
  rivalsCheckBombCrash_ = BIND_EXPORT(rivalsModule_, RivalsDllCheckBombCrash);
  searchUser_ = BIND_EXPORT(rivalsModule_, RivalsDllSearchOtherUserInfo);
  processSwordAttack_ = BIND_EXPORT(rivalsModule_, RivalsDllProcessSwordAttack);
  monsterModule_ = HOST_COMPONENT(hostModule, GamesDllGetMobMHandle);
  mobCheckBombCrash_ = BIND_EXPORT(monsterModule_, MSoloMobDllCheckBombCrash);
  gadgetsModule_ = HOST_COMPONENT(hostModule, GamesDllGetSpecialWeaponMHandle);
  gadgetsProtocol_ = BIND_EXPORT(gadgetsModule_, GadgetsDllSCProtocol);

  // A null context yields a null module handle here and for the sound binding below, instead of
  // being dereferenced.
  HMODULE blit = context ? context->hBlitDll : nullptr;
  blit_.release = BIND_EXPORT(blit, BlitDllReleaseSprite);
  blit_.print = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  blit_.upload = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  blit_.printEffect = BIND_EXPORT(blit, BlitDllPreviousPrintPalettEffect);
  playSound_ = BIND_EXPORT(context ? context->hAudioDll : nullptr, SoundMDllPlaySetting);

  LoadSprites();
  // In the compact form the three entries of patterns_ stay empty vectors, so code that indexes
  // them has to allow for that.
  if (!variant_.compactArsenal) LoadPatterns();
  LoadTables();
}

void CWeaponManager::LoadSprites() {
  struct Animation {
    std::vector<SpriteRecord>* records;
    const char* name;
    int count;
  };
  // Reads one .min/.bit pair and cuts one or more animations from it, so arrays that share a file
  // are listed in one call.
  auto load = [this](const char* folder, const char* set, std::initializer_list<Animation> animations) {
    const std::string base = std::string(".\\Picdata\\GameData\\") + folder + "\\" + set;
    CSpriteSet sprites;
    const bool read = sprites.LoadSprite(base + ".min", base + ".bit");
    // If the pair can't be read, the array still gets a.count blank records. Frame indices up to
    // the expected count therefore stay in bounds after a failed load.
    for (const Animation& a : animations) {
      *a.records = read ? world::LoadFrames(sprites, a.name, 0, a.count, blit_.upload, kUploadSystemMemory)
                        : std::vector<SpriteRecord>(static_cast<std::size_t>(a.count));
    }
  };
  load("Weapon", "Weapon_Gun", {{&gun_, "Weapon_Gun1", 1}});
  load("Expire", "GunExpire1", {{&gunImpact_, "GunExpire1", 10}});
  load("FireAction", "GunFireAction", {{&gunFlash_, "GunFireAction", 36}, {&gunSmoke_, "GunFog", 10}});
  load("Weapon", "Weapon_Beam", {{&beam_, "Weapon_Beam", 3}});
  load("FireAction", "BeamFireAction", {{&beamFlash_, "BeamFireAction", 5}});
  load("Expire", "BeamExpire", {{&beamImpact_, "Beam_Expire", 19}});
  load("Weapon", "Weapon_Bomb", {{&bomb_, "Weapon_Bomb1", 36}});
  // The compact form loads fourteen arrays: these and the trail, the
  // monsters' shots and the first explosion.
  const bool full = !variant_.compactArsenal;
  // In the compact form the arrays skipped here and after the return below stay empty. IsSwordFire
  // and BombKind keep flight code away from them by answering false and 0.
  if (full) {
    load("Weapon", "Weapon_Bomb_Item1", {{&item1_, "Weapon_Bomb_Item1", 36}});
    load("Weapon", "Weapon_Bomb_Item2", {{&item2_, "Weapon_Bomb_Item2", 36}});
    load("Weapon", "Weapon_Bomb_Item3", {{&item3_, "Weapon_Bomb_Item3", 8}});
    load("Weapon", "Weapon_Bomb_Item4", {{&item4_, "Weapon_Bomb_Item4", 36}});
    load("Weapon", "Weapon_Bomb_Item5", {{&item5_, "Weapon_Bomb_Item5", 108}});
    load("Expire", "SwordFireExpire", {{&swordImpactLeft_, "Left", 5}, {&swordImpactRight_, "Right", 5}});
  }
  load("FireAction", "Bomb_Buster", {{&trail_, "Bomb_Buster", 17}});
  if (full) load("FireAction", "Bomb_Booster2", {{&trail2_, "Bomb_Booster2", 17}});
  load("Weapon", "Mob_Bomb",
       {{&spit_, "Coyote_Spit_Fire", 10},
        {&spitImpact_, "Coyote_Spit_Expire", 19},
        {&missile_, "Licue_Missile", 1},
        {&missileHold_, "Licue_Fx", 17}});
  // BombExpireSprite hands out this array's data pointer, so the array must not be resized or
  // reassigned once others may hold it. The count is the one published with that entry.
  load("Expire", "BombExpire1", {{&bombExpire1_, "BombExpire1", kBombExpireFrames}});
  if (!full) return;
  load("Expire", "BombExpire2", {{&bombExpire2_, "BombExpire2", 14}});
  load("Expire", "BombItem3Expire", {{&item3Expire_, "BombItem3Expire", 10}});
  load("Expire", "BombItem5Expire", {{&item5Expire_, "BombItem5Expire", 12}});
  // One animation per direction, its first frame each.
  energy_.assign(kDirections, SpriteRecord{});
  {
    CSpriteSet sprites;
    // On failure the 36 blank records assigned above remain, so a direction from 0 to 35 is still
    // a valid index.
    if (sprites.LoadSprite(".\\Picdata\\GameData\\Weapon\\Weapon_EnergyGun.min",
                           ".\\Picdata\\GameData\\Weapon\\Weapon_EnergyGun.bit")) {
      for (int d = 0; d < kDirections; ++d) {
        char name[24];
        // The direction is padded to two digits: 7 gives WEG_Angle07 and 35 gives WEG_Angle35.
        std::snprintf(name, sizeof name, "WEG_Angle%02d", d);
        std::vector<SpriteRecord> one =
            world::LoadFrames(sprites, name, 0, 1, blit_.upload, kUploadSystemMemory);
        // The record is copied out of a temporary vector into energy_, and it is through energy_
        // that the destructor releases it.
        energy_[static_cast<std::size_t>(d)] = one.front();
      }
    }
  }
  load("Expire", "EnergyExpire", {{&energyImpact_, "EnergyExpire", 10}});
  load("FireAction", "EnergyFireAction", {{&energyFlash_, "EnergyFireAction", 36}});
  load("Weapon", "SwordFire", {{&swordFireLeft_, "Left", 11}, {&swordFireRight_, "Right", 11}});
}

void CWeaponManager::LoadPatterns() {
  for (int f = 0; f < 3; ++f) {
    const PatternFile& file = kPatternFiles[f];
    std::vector<Pattern>& groups = patterns_[static_cast<std::size_t>(f)];
    // Groups are created empty before the file is opened, so their count is right even if loading
    // fails; a group without points means no path was read.
    groups.assign(static_cast<std::size_t>(file.groups), Pattern{});
    CPatternPack pack;
    if (!pack.Load(file.path)) {
      CErrorLog::ShowError(file.failure);
      // One unreadable file is reported and the remaining files are still tried.
      continue;
    }
    for (int g = 0; g < file.groups; ++g) {
      PatternData data;
      // A missing or empty group is skipped without a message and keeps its slot, so later groups
      // don't shift down to a lower index.
      if (!pack.LoadPattern(kGroupNames[g], &data) || !data.data || data.size <= 0) continue;
      // Integer division drops an incomplete point at the end: data two and a half points long
      // gives 2.
      const int count = data.size / static_cast<int>(CPatternPack::kPointSize);
      std::vector<POINT>& points = groups[static_cast<std::size_t>(g)].points;
      for (int i = 0; i < count; ++i) {
        const BYTE* p = data.data.get() + static_cast<std::size_t>(i) * CPatternPack::kPointSize;
        // Coordinates are read as unsigned 32-bit values and cast to signed, so 0xFFFFFFFB becomes
        // -5.
        points.push_back({static_cast<std::int32_t>(common::LoadU32(p)),
                          static_cast<std::int32_t>(common::LoadU32(p + 4))});
      }
    }
  }
}

void CWeaponManager::LoadTables() {
  // A table that can't be loaded becomes an empty vector. With speedTable_ empty, SpeedKnown
  // rejects any index, so sword-fire waves aren't launched, and Speed returns 0.
  chaseTable_ =
      CCommonUtil::LoadConIntTable(".\\data\\ChaseAbility.con").value_or(std::vector<std::int32_t>{});
  speedTable_ = CCommonUtil::LoadConFloatTable(".\\data\\SpeedAbility.con").value_or(std::vector<float>{});
}

// Replaces the cached record pointer on each call. While it is null, OwnId reports 0.
void CWeaponManager::InitializeAfter() { ownRecord_ = robot_.data ? robot_.data() : nullptr; }

// The map pointers are borrowed: they are stored and not freed here, so they must stay valid until
// the next call replaces them.
void CWeaponManager::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  mapHeader_ = header;
  mapCells_ = cells;
  mapCellObjects_ = states;
  // The size is read only when mainLayer is a valid layer index; mainLayer 2 with layerCount 2
  // gives 0. A zero size makes OnMap false for any cell.
  mapWidth_ =
      header && header->layerSizes && header->mainLayer < header->layerCount ? header->MainSize().width : 0;
  mapHeight_ =
      header && header->layerSizes && header->mainLayer < header->layerCount ? header->MainSize().height : 0;
  // With either cell array missing the size is forced to zero, so a caller that checks OnMap first
  // won't index a null array.
  if (!cells || !states) mapWidth_ = mapHeight_ = 0;
  // The other players free their records when a map is handed over: nothing
  // here may keep pointing at one.
  DropRobotEffects();
  // RunSwordAttacks dereferences each waiting wave's attacker, so the queue can't outlive those
  // records. Projectiles already in flight may stay, because they carry an ownerId rather than a
  // pointer.
  DropSwordAttacks();
}

// Does nothing when the sound export wasn't bound. The position is passed as an x, y pair in a
// local array that is gone once this returns.
void CWeaponManager::PlaySound(std::int32_t x, std::int32_t y, int id) {
  if (!playSound_) return;
  const std::int32_t at[2] = {x, y};
  playSound_(at, id);
}

}  // namespace munitions
