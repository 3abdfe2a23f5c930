// The weapons: every shot, bomb, missile and sword-fire wave in flight,
// created from the relayed fire frames and the monsters' requests, flown,
// tested against the map and the objects of the cells it enters, drawn, and
// ended with its effect; the effect list; the sword-fire waves that wait
// for their swing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "FireFrames.h"
#include "GadgetsDll/GadgetsEntries.h"
#include "MunitionsDll/EffectNode.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "MunitionsVariant.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "WeaponTables.h"

struct SharedGameContext;

namespace munitions {

// Effect types of this component's effect list.
enum EffectType : BYTE {
  kEffectTrail = 1,
  kEffectBombExpiry = 2,
  kEffectMuzzleFlash = 3,
  kEffectShotImpact = 4,
  kEffectGunSmoke = 5,
  kEffectSpitImpact = 7,
  kEffectMissileHold = 8,
  kEffectSwordFireImpact = 11,
};

// Weapon classes (byte 54 of a weapon's part record).
constexpr BYTE kClassSword = 1;
constexpr BYTE kClassGun = 2;
constexpr BYTE kClassBeam = 4;
constexpr BYTE kClassEnergy = 5;
// The right weapon that throws a sword-fire wave, and its wave's shot type.
constexpr std::uint16_t kSwordFirePart = 8;
constexpr std::uint16_t kSwordFireType = 8;

// A sword-fire wave waiting for its swing's hit frame.
struct SwordAttackNode {
  UserRecord* attacker;
  BYTE weaponData[64];
  std::uint16_t partId;
  SwordAttackNode* next;
};

// 8-bit frame of `elapsedMs` at `rate` frames per ms: a long stall saturates
// at 255 instead of wrapping back into the animation.
BYTE FrameAt(std::uint32_t elapsedMs, double rate, BYTE first = 0);

class CWeaponManager {
 public:
  explicit CWeaponManager(const MunitionsVariant& variant) : variant_(variant) {}
  ~CWeaponManager();
  CWeaponManager(const CWeaponManager&) = delete;
  CWeaponManager& operator=(const CWeaponManager&) = delete;

  void Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule);
  void InitializeAfter();
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void OnFrame(const BYTE* frame);
  void Draw();
  void MobWeaponFire(const MobFireRecord* request);
  SpriteRecord* BombExpireSprite() { return bombExpire1_.data(); }

  // Hit tests of a projectile: CheckCell runs them when it has entered a new
  // cell (false once it has ended); TestMapCell is the map test of the
  // record's cell, which sets `hit` (also the sword strokes' test).
  bool CheckCell(ProjectileRecord* p);
  void TestCellObjects(ProjectileRecord* p);
  void TestMapCell(ProjectileRecord* p);

  // Effects.
  void AddEffect(BYTE type, std::uint32_t kind, std::int32_t index, std::int32_t x, std::int32_t y);
  void AddRobotEffect(BYTE type, std::uint32_t kind, std::int32_t index, UserRecord* robot);
  void AddTrail(std::uint32_t bombType, std::int32_t bombFrame, std::int32_t x, std::int32_t y,
                BYTE driftDirection, BYTE driftSpeed, BYTE firstFrame);

  // Lists, for the tests and the benchmarks.
  const ProjectileRecord* Projectiles() const { return projectiles_.next; }
  const EffectNode* Effects() const { return effects_.next; }
  const SwordAttackNode* SwordAttacks() const { return swordAttacks_.next; }

 private:
  struct Pattern {
    std::vector<POINT> points;
  };

  // Loading.
  void LoadSprites();
  void LoadPatterns();
  void LoadTables();

  // Fire frames.
  void CreateShot(const FireOrder& order);
  void CreateBomb(const FireOrder& order);
  void CreateSwordFire(const FireOrder& order, ProjectileRecord* record, UserRecord* robot);
  ProjectileRecord* CommonStart(const FireOrder& order);
  bool SpeedKnown(BYTE speedIndex) const { return speedIndex < speedTable_.size(); }
  // The weapon class a shot shows its flash and impact for: the compact
  // form has no energy gun, whose class shows none.
  BYTE ShownClass(const ProjectileRecord& p) const {
    return variant_.compactArsenal && p.kind == kClassEnergy ? BYTE{0} : p.kind;
  }
  // A sword-fire wave in flight (the full arsenal only).
  bool IsSwordFire(const ProjectileRecord& p) const {
    return !variant_.compactArsenal && p.state == kProjectileShot && p.type == kSwordFireType;
  }
  // The bomb kind a bomb flies, explodes and trails as.
  std::uint32_t BombKind(const ProjectileRecord& p) const { return variant_.compactArsenal ? 0 : p.type; }
  void Append(ProjectileRecord* p);

  // Flight.
  void RunProjectiles();
  bool FlyProjectile(ProjectileRecord* p);
  void DrawProjectile(ProjectileRecord* p);
  const Pattern* PatternOf(const ProjectileRecord& p) const;
  double Speed(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < speedTable_.size()
               ? speedTable_[static_cast<std::size_t>(index)]
               : 0.0;
  }

  // Hit tests.
  void StartExpiry(ProjectileRecord* p);
  void SendBlockDestroy(int index);
  bool OnMap(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < mapWidth_ && cy < mapHeight_; }

  // Effects.
  EffectNode* NewEffect(BYTE type, std::uint32_t kind, std::int32_t index);
  void RunEffects();
  void DrawEffect(EffectNode* node);
  void DropRobotEffects();

  // Sword attacks.
  void QueueSwordAttack(UserRecord* attacker, const BYTE (&weaponData)[64], std::uint16_t partId);
  void RunSwordAttacks();
  void LaunchSwordFire(UserRecord* attacker, const BYTE (&weaponData)[64], std::uint16_t partId);
  void DropSwordAttacks();

  // Drawing.
  POINT CameraOrigin() const;
  void Print(SpriteRecord& record, std::int32_t sx, std::int32_t sy, bool palette);
  void PlaySound(std::int32_t x, std::int32_t y, int id);
  std::uint32_t OwnId() const { return ownRecord_ ? ownRecord_->id : 0; }

  const MunitionsVariant& variant_;
  BYTE outFrame_[200] = {};
  HINSTANCE hostModule_ = nullptr;
  MapHeader* mapHeader_ = nullptr;
  MapCell* mapCells_ = nullptr;
  MapCellState* mapCellObjects_ = nullptr;
  std::int32_t mapWidth_ = 0, mapHeight_ = 0;
  SharedGameContext* context_ = nullptr;
  UserRecord* ownRecord_ = nullptr;
  POINT robotScreen_{0, 0};
  POINT camera_{0, 0};  // the camera origin of this frame
  HWND mainWindow_ = nullptr;
  std::vector<std::int32_t> chaseTable_;
  std::vector<float> speedTable_;

  std::vector<SpriteRecord> gun_, gunImpact_, gunFlash_, gunSmoke_, beam_, beamFlash_, beamImpact_, bomb_,
      item1_, item2_, item3_, item4_, item5_, swordImpactLeft_, swordImpactRight_, trail_, trail2_, spit_,
      spitImpact_, missile_, missileHold_, bombExpire1_, bombExpire2_, item3Expire_, item5Expire_, energy_,
      energyImpact_, energyFlash_, swordFireLeft_, swordFireRight_;
  // Missile paths: Missile_2Fire, Missile_4Fire, Missile_6Fire, by group.
  std::array<std::vector<Pattern>, 3> patterns_;

  ProjectileRecord projectiles_{};
  ProjectileRecord* projectilesTail_ = &projectiles_;
  EffectNode effects_{};
  EffectNode* effectsTail_ = &effects_;
  SwordAttackNode swordAttacks_{};

  struct Blit {
    BlitDllReleaseSpriteFn release = nullptr;
    BlitDllPreviousPrintSpriteFn print = nullptr;
    BlitDllBitToSurfaceGxBmpFn upload = nullptr;
    BlitDllPreviousPrintPalettEffectFn printEffect = nullptr;
  } blit_;
  struct Robot {
    RobotDllGetLocationFn location = nullptr;
    RobotDllGetAbsoluteMytypeLocFn screenLocation = nullptr;
    RobotDllCheckBombCrashFn checkBombCrash = nullptr;
    RobotDllGetMytypeDataFn data = nullptr;
    RobotDllSetStopMoveFn stopMove = nullptr;
  } robot_;
  RivalsDllCheckBombCrashFn rivalsCheckBombCrash_ = nullptr;
  RivalsDllSearchOtherUserInfoFn searchUser_ = nullptr;
  RivalsDllProcessSwordAttackFn processSwordAttack_ = nullptr;
  MSoloMobDllCheckBombCrashFn mobCheckBombCrash_ = nullptr;
  GadgetsDllSCProtocolFn gadgetsProtocol_ = nullptr;
  SoundMDllPlaySettingFn playSound_ = nullptr;
  HINSTANCE mapModule_ = nullptr, robotModule_ = nullptr, rivalsModule_ = nullptr, monsterModule_ = nullptr,
            gadgetsModule_ = nullptr;
};

}  // namespace munitions
