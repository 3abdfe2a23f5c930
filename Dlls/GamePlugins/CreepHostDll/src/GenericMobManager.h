// The one object behind the generic monster manager's entries: the monster
// list and its cell listing, the server's monster messages, the movement,
// the drawing and the death effects, and the hit test of projectiles.
#pragma once

#include <cstdint>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "CreepHostDll/CreepHostEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "WorldSprites/MonsterKit.h"
#include "gamehost/SpriteRecord.h"

namespace creephost {

// A running death animation.
struct DeathEffect {
  BYTE kind = 0;
  MobLocation position{};
  BYTE frame = 0;
  BYTE frameCount = 7;
  DWORD startTick = 0;
  DeathEffect* next = nullptr;
};

class CGenericMobManager {
 public:
  CGenericMobManager() = default;
  ~CGenericMobManager();
  CGenericMobManager(const CGenericMobManager&) = delete;
  CGenericMobManager& operator=(const CGenericMobManager&) = delete;

  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  void InitializeAfter();
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void OnFrame(const BYTE* frame);
  void Draw();
  void CheckBombCrash(ProjectileRecord* projectile, std::uint32_t id);
  MobNode* MobData() { return &anchor_; }
  HINSTANCE HostModule() const { return hostModule_; }
  MobNode* Search(std::uint32_t id);
  void RemoveAllMobs();
  void MakeProtocol_MobDefeat(std::uint32_t id, std::uint32_t value);

 private:
  // ---- Messages ----
  void OnSpawn(const BYTE* frame);
  void OnRemove(const BYTE* frame);
  void OnTarget(const BYTE* frame);
  void OnAttack(const BYTE* frame);
  void OnUpdate(const BYTE* frame);
  void Fire(const MobNode& m);

  // ---- Cells ----
  // Lists or unlists the id in the 2 × 2 cells from (cx, cy) that lie on the map.
  void List(const MobNode& m, std::int32_t cx, std::int32_t cy);
  void Unlist(const MobNode& m, std::int32_t cx, std::int32_t cy);
  void UpdateCell(MobNode& m);
  bool OnMap(std::int64_t cx, std::int64_t cy) const;
  MapCellState& CellState(std::int32_t cx, std::int32_t cy) {
    return states_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(cx)];
  }
  void DropCellNodes();

  // ---- Frame ----
  void Move(MobNode& m, DWORD now);
  void DrawMob(MobNode& m, bool stepped);
  SpriteRecord* PictureOf(MobNode& m);
  void Strike(const MobNode& m);
  void DrawEffects(DWORD now);
  void QueueSound(const MobLocation& at, int id) const;

  void LoadPictures();
  void ReleasePictures();
  void FreeMobs();
  void FreeEffects();

  HWND mainWindow_ = nullptr;
  SharedGameContext* context_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  HINSTANCE mapModule_ = nullptr, robotModule_ = nullptr, weaponsModule_ = nullptr;
  BYTE sendBuffer_[100]{};
  UserRecord* own_ = nullptr;
  MapHeader* header_ = nullptr;
  MapCell* cells_ = nullptr;
  MapCellState* states_ = nullptr;
  std::int32_t width_ = 0, height_ = 0;
  RECT view_{};
  POINT robotScreen_{};
  POINT origin_{};
  POINT cursor_{};
  std::vector<float> speeds_;
  MobNode anchor_{};
  DeathEffect effects_{};
  // The last node of each list (the anchor while it is empty): a spawn and a
  // death effect are appended without a walk, however long the list.
  MobNode* mobTail_ = &anchor_;
  DeathEffect* effectTail_ = &effects_;
  // The nodes this manager puts into the map's cell lists, and those taken
  // out again for reuse. Nodes left in a map's lists by RemoveAllMobs are
  // never reused.
  world::CellNodePool cellNodes_;

  // Pictures: Pump stay, attack by direction group, death; Slime stay
  // (its start picture first, then 5 rows of 5), attack by group, death.
  std::vector<SpriteRecord> pumpStay_, pumpAttack_[4], pumpDeath_;
  std::vector<SpriteRecord> slimeStay_, slimeAttack_[4], slimeDeath_;

  world::MonsterGraphics blit_;
  SoundMDllPlaySettingFn playSound_ = nullptr;
  struct {
    RobotDllGetLocationFn location = nullptr;
    RobotDllGetAbsoluteMytypeLocFn screenLocation = nullptr;
    RobotDllGetAngleFn angle = nullptr;
    RobotDllCheckBombCrashFn checkBombCrash = nullptr;
    RobotDllGetMytypeDataFn mytypeData = nullptr;
  } robot_;
  MunitionsDllMobWeaponFireFn fire_ = nullptr;
};

}  // namespace creephost
