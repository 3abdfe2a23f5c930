// The one object behind a species plug-in's entries: its monster slots, the
// local behaviour, the server's monster messages and the drawing, all played
// from the species' record.
#pragma once

#include <cstdint>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "Creep_CoyoteDll/MobSpeciesEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloEventsDll/SoloEventsEntries.h"
#include "SpeciesVariant.h"
#include "WorldSprites/MonsterKit.h"
#include "common/Directions.h"
#include "common/IntervalGate.h"
#include "gamehost/SpriteRecord.h"

namespace creep {

// One monster slot.
struct MobRecord {
  std::int32_t slot = 0;
  BYTE itemKind = 0;
  std::uint16_t itemId = 0;
  bool alive = false;
  bool wounded = false;
  std::uint16_t attackPower = 0;
  std::int32_t hitPoints = 0;
  std::uint32_t speedIndex = 0;
  int attackCounter = 0;
  int woundFrames = 0;
  std::int8_t direction = 0;  // 0-35, steps of 10 degrees clockwise from right
  std::int8_t facing = 0;     // 0 right, 1 left
  std::int8_t turnFrame = 0;
  int walkStep = 0;
  int deathCounter = 0;
  DWORD lastMoveTick = 0;
  std::int32_t cellX = 0, cellY = 0;
  bool listed = false;  // its id is in the block of (cellX, cellY)
  int movementMode = 1;
  const std::int32_t* chaseTarget = nullptr;
  MobLocation next{};
  RECT area{};  // roaming area, map pixels
  const MobSpawnRequest* request = nullptr;
  std::uint32_t id = 0;
  int frame = 0;
  int barCountdown = 0;
  bool fleeing = false;
  int frameCount = 0;
  bool exploded = false;
};

// Cos and sin of 10 × d degrees cut to two decimals, and the direction of a vector.
using common::DirectionCos;
using common::DirectionOf;
using common::DirectionSin;
// Facing of a direction: 0 right (0-8, 27-35), 1 left (9-26).
inline int FacingOf(int direction) { return direction >= 9 && direction <= 26 ? 1 : 0; }

// The plug-in's counters that outlive its object: the spawn counter (speed
// choice), the behaviour gate counter and the move-sound counter.
struct LibraryCounters {
  unsigned spawn = 0;
  unsigned gate = 0;
  unsigned moveSound = 0;
};
LibraryCounters& Counters();

class CMobSpeciesManager {
 public:
  explicit CMobSpeciesManager(const SpeciesVariant& variant);
  ~CMobSpeciesManager();
  CMobSpeciesManager(const CMobSpeciesManager&) = delete;
  CMobSpeciesManager& operator=(const CMobSpeciesManager&) = delete;

  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void SetCrashBlock(const BYTE* blocks, std::int32_t width, std::int32_t height);
  void SetPlayMode(BYTE mode);
  void CreateMob(const MobSpawnRequest* request, const std::int32_t* chaseTarget);
  std::int32_t GetDamage(ProjectileRecord* projectile, std::uint32_t id, const std::int32_t* attacker);
  void PlayLocal();
  void PlayServer();
  void OnFrame(const BYTE* frame);
  void SendDefeat(std::uint32_t id, std::uint32_t value);

  MobLocation PositionOf(std::uint32_t id) const;
  MobLocation* Positions() { return positions_.data(); }
  std::int32_t SlotCount() const { return variant_.slots; }
  MobLocation* LivePositions(std::int32_t* count);
  const char* Name() const { return variant_.name; }

 private:
  // ---- Slots and cells (MobSpeciesManager.cpp) ----
  void ResetSlots();
  // The slot of an id, or null when it is 0 or S or more.
  MobRecord* SlotOf(std::uint32_t id);
  void ClearForNewMonster(MobRecord& m);
  void List(MobRecord& m);
  void Unlist(MobRecord& m);
  void UpdateCell(MobRecord& m);
  bool BlockInsideMap(int cx, int cy) const;
  MapCellState& CellState(int cx, int cy) { return states_[static_cast<std::size_t>(cy) * width_ + cx]; }
  void DropCellNodes();
  void QueueSound(const void* at, int id) const;
  void Die(MobRecord& m);
  void LoadPictures();
  void ReleasePictures();

  // ---- Behaviour (MobBehaviour.cpp) ----
  // One frame over the slots: the behaviour step of an alive monster when
  // the behaviour gate fires, else the drawing and, at the walk gate, the walk.
  template <class Behaviour>
  void PlayFrame(Behaviour behaviour);
  void Think(MobRecord& m);
  void Fire(const MobRecord& m);
  bool ContactTest(const MobRecord& m);
  void Chase(MobRecord& m);
  void Flee(MobRecord& m);
  void Obstacle(MobRecord& m, DWORD elapsed);
  void Confine(MobRecord& m) const;
  void Walk(MobRecord& m);
  bool Blocked(std::int32_t px, std::int32_t py) const;
  double Speed(const MobRecord& m) const;

  // ---- Drawing (MobDrawing.cpp) ----
  void Draw(MobRecord& m, bool step);
  SpriteRecord* AlivePicture(MobRecord& m, bool step);
  SpriteRecord* TurnPicture(MobRecord& m, int target);
  void DrawHitPointBar(MobRecord& m, int sx, int sy);
  void DrawScore(const MobRecord& m, int sx, int sy);
  void DrawHover(SpriteRecord& picture, int sx, int sy);
  SpriteRecord* Picture(PictureRole role, int frame);

  // ---- Server-directed play (MobMessages.cpp) ----
  void OnSpawn(const BYTE* frame);
  void OnRemove(const BYTE* frame);
  void OnTarget(const BYTE* frame);
  void OnAttack(const BYTE* frame);
  void ServerContact(MobRecord& m);

  const SpeciesVariant& variant_;
  SharedGameContext* context_ = nullptr;
  HWND mainWindow_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  BYTE sendBuffer_[12]{};

  MapHeader* header_ = nullptr;
  MapCell* cells_ = nullptr;
  MapCellState* states_ = nullptr;
  int width_ = 0, height_ = 0;
  const BYTE* blocks_ = nullptr;
  int blockWidth_ = 0, blockHeight_ = 0;
  // The nodes this plug-in put into the cell lists; a new map drops them.
  world::CellNodePool cellNodes_;

  std::vector<SpriteRecord> pictures_[kPictureRoleCount];
  std::vector<SpriteRecord> bar_;  // frame, then the three fills
  std::vector<MobRecord> slots_;
  std::vector<MobLocation> positions_;
  std::vector<MobLocation> live_;
  POINT robotScreen_{};
  POINT origin_{};
  POINT cursor_{};
  std::vector<float> speeds_;
  BYTE playMode_ = 0;
  CIntervalGate behaviourGate_, animationGate_, walkGate_;

  world::MonsterGraphics blit_;
  BlitDllSpriteToSpriteCopyFn blitCopy_ = nullptr;
  SoundMDllLoadSoundFn loadSound_ = nullptr;
  SoundMDllPlaySettingFn playSound_ = nullptr;
  RobotDllGetLocationFn robotLocation_ = nullptr;
  RobotDllGetAbsoluteMytypeLocFn robotScreenLocation_ = nullptr;
  RobotDllCheckBombCrashFn robotHitTest_ = nullptr;
  MunitionsDllMobWeaponFireFn fire_ = nullptr;
  Event_SoloDllDropItemFn dropItem_ = nullptr;
};

}  // namespace creep
