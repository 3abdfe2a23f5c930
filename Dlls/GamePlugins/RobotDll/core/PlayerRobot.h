// The local player's robot on the field: its record, movement over the map's
// cells, input and weapon fire, hits and abilities, and its frames to the
// server. Every build of the family runs this core; a build's differences
// come in through RobotVariant.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "GadgetsDll/GadgetsEntries.h"
#include "HudViewDll/HudViewEntries.h"
#include "LootDll/ItemRecord.h"
#include "LootDll/LootEntries.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "RobotVariant.h"
#include "SoloEventsDll/SoloEventsEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "common/IntervalGate.h"
#include "gamehost/HostEntries.h"
#include "platform/types.h"

class CCharacterDataStore;
struct ItemRecord;
struct SharedGameContext;

namespace robot {

// The entries of the libraries, the host and the sibling components that the
// robot calls; a missing module or entry is null and its calls are skipped.
struct RobotLinks {
  BlitDllFadeInOutFn fadeInOut = nullptr;
  BlitDllSetPaletteFn setPalette = nullptr;
  SoundMDllPlaySettingFn playSetting = nullptr;
  GamesDllZoneMoveFn zoneMove = nullptr;
  GamesDllSetShakeValueFn setShake = nullptr;
  RivalsDllGetOtheruserinfoFn otherUsers = nullptr;
  RivalsDllDrawMytypeFn drawOwn = nullptr;
  RivalsDllGetSelectedOtherUserInfoFn selectedUser = nullptr;
  RivalsDllMytypePartExpireFn partExpire = nullptr;
  RivalsDllGetAllyCheckFn allyCheck = nullptr;
  RivalDllSetBodyPicID_MytypeFn setBodyPicture = nullptr;
  ScrDllLButtonDownFn screenLeftDown = nullptr;
  ScrDllLButtonUpFn screenLeftUp = nullptr;
  ScrDllRButtonDownFn screenRightDown = nullptr;
  ScrDllRButtonUpFn screenRightUp = nullptr;
  ScrDllChattingKeyDownFn chatKeyDown = nullptr;
  ScrDllChattingKeyUpFn chatKeyUp = nullptr;
  ScrDllItemBoxRepaintFn repaintItemBox = nullptr;
  ScrDllInitialize_AllyDataFn loadAllies = nullptr;
  LootDllItemPicupFn pickUp = nullptr;
  LootDllCalculateBagWeightFn bagWeight = nullptr;
  LootDllAddItemBoxListFn addToItemBox = nullptr;
  LootDllGetItemBoxListFn itemBoxList = nullptr;
  GadgetsDllGetDefeatUserFn defeatUser = nullptr;
  MunitionsDllSCProtocolFn localShot = nullptr;
  Event_SoloDllMytypeCellChangeFn cellChange = nullptr;
};

// Where the robot's outgoing frames, key states and cursor come from; the
// defaults are the main window and the platform's input.
struct RobotIo {
  void (*sendFrame)(HWND window, const BYTE* frame, int length) = nullptr;
  short (*keyState)(int virtualKey) = nullptr;
  bool (*cursor)(POINT* point) = nullptr;
};

// Message ids the robot sends besides the codes above.
constexpr BYTE kMsgItemUsed = 0x24;
constexpr BYTE kMsgKillReport = 0x20;

// Object id ranges of the cells' occupancy lists.
constexpr std::uint32_t kFirstMapItemId = 0xFF19999Au;
constexpr std::uint32_t kLastMapItemId = 0xFF299999u;
constexpr std::uint32_t kFirstMonsterId = 0xFF29999Au;
constexpr std::uint32_t kLastMonsterId = 0xFF399999u;

// The module-wide clocks and last reports: they start at zero when the
// module loads and outlive a robot object.
struct ModuleState {
  DWORD lastTurn = 0;
  bool moveStarted = false;
  DWORD lastMove = 0;
  DWORD lastRecharge = 0;
  std::int32_t lastSentX = 0, lastSentY = 0, lastSentDirection = 0;
  DWORD lastRightShot = 0;
  DWORD lastShoulderShot = 0;
  std::int32_t lastReportedBooster = 100000;
  int hitFlash = 0;
  // Set by RobotDllInitialize, cleared by every preset: the first preset
  // keeps the item box's chain (August-15).
  bool firstPreset = false;
};
ModuleState& Module();

// The pixel place where a robot of an August-15 team starts: team 2 at cell
// (71, 233), any other team at (249, 64).
POINT TeamStart(int team);

// A speed v on a friction cell of value c, along an axis by which the robot
// entered the cell (`entering`) or not: beyond c it loses c; within it the
// robot creeps on at 0.05 in its direction when entering, else it stops; a
// robot at rest (within one decay step of 0) stays at rest.
double Friction(double v, double c, bool entering);

// The slot of SharedGameContext::equippedParts of an item kind.
int SlotOf(BYTE kind);

// Picture ids of the parts that the own record has no word for.
struct PartPictures {
  std::int16_t legs = 0, shoulderWeapon = 0, booster = 0;
};

// What putting a part on writes beyond what every part put on writes (its
// slot, the energies, the own record's part ids and the head, arms and
// weapon pictures): the equipment message's rule and each preset's.
struct PartWriting {
  bool legsAndBoosterPictures = false;  // the legs' and the booster's picture ids
  bool shoulderPicture = false;
  bool bagPicture = false;  // the bag's picture into the own record's beginner-shield word
  // The own body picture: the body part's picture id (kBodyPartPicture), a
  // fixed id, or unchanged (-1).
  std::int32_t bodyPicture = kBodyPartPicture;
  bool selectsShoulder = false;  // a shoulder weapon becomes the selected weapon
  bool repaints = false;         // a weapon put on repaints the item box
  bool boosterCapacity = false;  // capacity = the entry's booster value >> 1, energy = capacity >> 1
  bool boosterFactor = false;    // the booster's acceleration percent / 100 is the booster factor
  static constexpr std::int32_t kBodyPartPicture = -2;
};

class CPlayerRobot {
 public:
  static constexpr int kSize = 96;
  static constexpr int kBlockCells = 6;
  // Without a map the robot's place stays within ±kPositionLimit pixels:
  // far beyond any map (a cell column is 16 bits), and far from the ends of
  // 32 bits. On a map its box stays within the map's edges.
  static constexpr std::int32_t kPositionLimit = 1 << 24;

  explicit CPlayerRobot(const RobotVariant& variant = kNormalRobot);
  ~CPlayerRobot();
  CPlayerRobot(const CPlayerRobot&) = delete;
  CPlayerRobot& operator=(const CPlayerRobot&) = delete;

  void Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule);
  void InitializeAfter();
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  int GetProtocol(const BYTE* frame);
  void OnIdle();
  void Draw();
  void GetWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void SendProtocol(int code);

  void SetLocation(POINT p) { own_.x = p.x, own_.y = p.y; }
  POINT Location() const { return {own_.x, own_.y}; }
  POINT CenterLocation() const { return {own_.x + kSize / 4, own_.y + kSize / 4}; }
  POINT ScreenLocation() const { return {screenLeft_, screenTop_}; }
  UserRecord* Own() { return &own_; }
  std::int32_t Energy() const;
  std::int32_t BoosterInUse() const { return boosterInUse_; }
  // The left button as the in-game message box sees it once a frame: down
  // while held, and also once after a press that was released before the
  // frame asked (a short click), which the held state alone would miss.
  BYTE TakeLeftButtonDown() {
    const BYTE down = leftButtonDown_ | leftPressUnseen_;
    leftPressUnseen_ = 0;
    return down;
  }
  void StopMove() { velocityX_ = velocityY_ = 0; }
  void SetFullBooster();
  void SetEmptyBooster();

  // Combat rules.
  void CheckBombCrash(ProjectileRecord* projectile);
  void CheckBombCrashNuclear(std::uint32_t attacker, std::int32_t attack, std::int32_t blastX,
                             std::int32_t blastY);
  BYTE CheckSwordCrash(UserRecord* attacker);
  std::uint32_t CheckSwordCrashOtherUser();
  void SetAbilities();
  void CalculateEnergy();
  static std::int8_t LevelOf(std::int32_t score);

  // Equips the preset parts.
  void RunPreset(const PresetEquipment& preset);

  // For tests and the mode builds.
  RobotLinks& Links() { return links_; }
  RobotIo& Io() { return io_; }
  double VelocityX() const { return velocityX_; }
  double VelocityY() const { return velocityY_; }
  void SetVelocity(double vx, double vy) { velocityX_ = vx, velocityY_ = vy; }
  double MaxSpeed() const { return maxSpeedX_; }
  float BoosterFactor() const { return boosterFactor_; }
  void SetBoosterFactor(float f) { boosterFactor_ = f; }
  // The ids listed in a cell's occupancy list, first to last; none outside the map.
  std::vector<std::uint32_t> Occupants(int cellX, int cellY) const;
  // True when the robot's block is registered in the map's lists.
  bool Registered() const { return registered_; }
  const RobotVariant& Variant() const { return variant_; }
  const PartPictures& Pictures() const { return pictures_; }
  ItemRecord* ItemBox() const { return itemBox_; }
  // 0 while the server has not admitted the robot to the event.
  std::int32_t Entered() const { return entered_; }

 private:
  struct Cell {
    std::int32_t x = 0, y = 0;
    bool operator==(const Cell&) const = default;
  };

  template <class F, class... A>
  static auto Call(F f, A... a) {
    if constexpr (std::is_void_v<decltype(f(a...))>) {
      if (f) f(a...);
    } else {
      return f ? f(a...) : decltype(f(a...)){};
    }
  }

  void Bind(HINSTANCE hostModule);
  void ResetContext();
  void Send(const BYTE* frame, int length);
  void PlaySound(int id);
  bool KeyHeld(int virtualKey) const;

  // Map cells; null outside the map.
  MapCell* CellAt(int cellX, int cellY) const;
  MapCellState* StateAt(int cellX, int cellY) const;
  bool OnNoFireCell() const;

  // Movement.
  void Turn();
  void Booster(DWORD now);
  void ArrowKeys();
  void Move(DWORD now);
  void EnterBlock(Cell cell);
  void LeaveBlock();
  void PickUpItems(Cell cell);
  bool ApplyCellRule(Cell candidate);
  void Bounce(Cell candidate);
  void HitFlash();

  // Input and fire.
  void LeftButton();
  void RightButton();
  void FireRight();
  void FireShoulder();
  void FireSpecial();
  void UseUp(int slot, BYTE kind);
  // The local shot frame of the weapon in `slot`, built before a used-up
  // step can release the weapon; its length.
  int BuildLocalShot(int slot, BYTE* frame) const;
  void HandOverShot(const BYTE* frame, int length);

  // Packets.
  void SendUserAction();
  void SendDefeat();
  void SendItemUsed(BYTE kind, std::int32_t value);
  // The own id from the server, into the context, the own record and the block's entries.
  void TakeOwnId(DWORD id);
  void OnZoneEnter(const BYTE* frame, int length);
  void OnZoneMove(const BYTE* frame, int length);
  void OnRobotData(const BYTE* frame, int length);
  void OnEventRobotData(const BYTE* frame, int length);
  void OnTeamPoints(const BYTE* frame, int length);
  bool Admitted() const { return !variant_.frames.waitsForAdmission || entered_ != 0; }
  void PresetEnding(const PresetEquipment& preset);
  void EmptySlot(int slot);
  ItemRecord* BuildItem(BYTE kind, const BYTE* frame) const;
  // Puts `item` on from an equipment message.
  void Equip(ItemRecord* item);
  // Puts `item` on: into its slot (whose earlier record goes), the part's
  // energies (the maximum from the store's `entry`, the current value from
  // the item) and the own record, by `how`.
  void Wear(ItemRecord* item, const ItemPartEntry& entry, const PartWriting& how);
  void IntoBag(ItemRecord* item);

  // Combat.
  std::int32_t Damage(std::int32_t attack);
  void Knockback(int direction, std::int32_t k);
  // Shake (at most 10 when capped), sound and the defeat report of a hit.
  void AfterHit(std::int32_t k, bool sound, bool capped = true);
  bool CanBeHit() const;
  void DamageCell();
  static std::int8_t Level(std::int32_t score, std::int32_t* attack, std::int32_t* defence);
  double PushFactor() const;

  RobotVariant variant_;
  RobotLinks links_;
  RobotIo io_;
  BYTE outPacket_[200] = {};
  SharedGameContext* context_ = nullptr;
  UserRecord own_{};
  UserRecord* otherUserAnchor_ = nullptr;
  ItemRecord* itemBox_ = nullptr;
  std::int32_t entered_ = 0;
  PartPictures pictures_;
  HWND mainWindow_ = nullptr;
  std::vector<float> speedTable_;
  MapHeader* mapHeader_ = nullptr;
  MapCell* mapCells_ = nullptr;
  MapCellState* mapCellStates_ = nullptr;
  std::int32_t mapWidth_ = 0, mapHeight_ = 0;
  Cell occupiedCell_, blockCell_;
  std::int32_t cellIndex_ = 20;
  std::int32_t screenLeft_ = 0, screenTop_ = 0;
  std::int32_t aimOriginX_ = 0, aimOriginY_ = 0;
  double velocityX_ = 0, velocityY_ = -0.04;
  double maxSpeedX_ = 0.1, maxSpeedY_ = 0.1;
  float boosterFactor_ = 0;
  std::int32_t fireRight_ = 0, fireShoulder_ = 0, fireSpecial_ = 0;
  std::int32_t dashActive_ = 0, boosterInUse_ = 0, dashCount_ = 0;
  BYTE keyUp_ = 0, keyDown_ = 0, keyLeft_ = 0, keyRight_ = 0;
  BYTE leftButtonDown_ = 0, leftPressUnseen_ = 0;
  CIntervalGate sendGate_, boosterDrainGate_, idleGate_;
  DWORD burstStart_ = 0;
  std::int32_t burstCount_ = 0;

  // The occupancy block: six nodes of the robot's own, linked into the map's lists.
  MapCellNode nodes_[kBlockCells] = {};
  MapCellState* nodeLists_[kBlockCells] = {};
  bool registered_ = false;
};

}  // namespace robot
